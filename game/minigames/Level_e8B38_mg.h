#pragma once
// The stained-glass window of back 38 ("e8back_38_mg.xml"): twenty glass pieces float at scattered places and the
// player puts each into its place in the window, by dragging it there (a drag begins 20 units from the press; a piece
// let go within the square root of 700 units of its place snaps in) or by clicking it, which lifts it, and clicking
// its place (or anywhere else, where it flies; a click on the lifted piece itself drops it where it floats). Flights
// take 0.25 s with a hop. Placed pieces can be taken out again. Solved when all twenty are placed. The pieces' homes
// are where the scene file puts them; they start hidden and fade in at set-up while ("find", "active_mg_e8b38mg") is
// 1, or when the scene runs "del_push_e8b38_detal_vitrazh". Input and flights only with a cursor while the value is 1.
// A drag never takes a piece below the upper edge of the scene's "tpo_e8b38mgb38". The pieces are drawn at the
// window's frame "a_puhletaet_01", under it. Positions are in the scene's unscrolled space; the pointer is carried
// there through the inverse of the scene's world matrix. The rules are SStainedGlassBoard's; the scene answers the
// picks, places and draws the pieces and runs the win. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/StainedGlassBoard.h"

class CLevel_e8B38_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B38_mg");
    static constexpr SMiniGameFit kFit = {0.0f, true, 780.0f, 780.0f};
    static constexpr const wchar_t* kFrameEntry = L"a_puhletaet_01";
    static constexpr const wchar_t* kFloorObject = L"tpo_e8b38mgb38";
    static constexpr int32_t kPieces = SStainedGlassBoard::kPieces;
    static constexpr float kFloatX = SStainedGlassBoard::kFloatX;
    static constexpr float kFloatZ = SStainedGlassBoard::kFloatZ;
    static constexpr const qorgame::Vec3f (&kScatter)[kPieces] = SStainedGlassBoard::kScatter;
    using SPiece = SStainedGlassBoard::SPiece;

    CLevel_e8B38_mg();
    ~CLevel_e8B38_mg() override;

    const SStainedGlassBoard& GetBoard() const { return m_Board; }
    const std::vector<SPiece>& GetPieces() const { return m_Board.pieces; }
    const std::vector<int32_t>& GetOrder() const { return m_Board.order; }
    const SPiece* GetPressed() const { return PieceAt(m_Board.pressed); }
    const SPiece* GetLifted() const { return PieceAt(m_Board.lifted); }
    const SPiece* GetCarried() const { return PieceAt(m_Board.carried); }
    const SPiece* GetHover() const { return PieceAt(m_Board.hover); }
    float GetMinZ() const { return m_Board.minZ; }
    bool IsFadingIn() const { return m_Board.fadeIn; }
    bool IsPressed() const { return m_Board.pressing; }
    bool IsDragging() const { return m_Board.dragging; }
    bool IsFlying() const { return m_Board.flying; }
    bool IsFinished() const { return m_Board.finished; }
    bool IsReloading() const { return m_Board.reloading; }
    bool IsSkipping() const { return m_Board.skipping; }

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Reads the homes from the scene, scatters the pieces hidden and starts the fade-in while the value is 1.
    void SetupPieces();
    void UpdateIdle(qorgame::CMouseCursor* cursor);
    void UpdatePressed(qorgame::CMouseCursor* cursor);
    void UpdateDrag(qorgame::CMouseCursor* cursor);
    // The win, when every piece is placed: the win action (once per start), finished, the replay id.
    void CheckWin();
    const SPiece* PieceAt(int32_t index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_Board.pieces.size()
                   ? &m_Board.pieces[static_cast<size_t>(index)]
                   : nullptr;
    }
    // Every piece's model and click area to where the board puts it.
    void PlacePieces();
    void PlaySoundOf(SStainedGlassBoard::ESound sound);

    SStainedGlassBoard m_Board;
};
