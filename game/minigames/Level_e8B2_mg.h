#pragma once
// The numeral slots of back 2 ("e8back_2_mg.xml", SNumeralSlotsBoard's rules): letters I, A (the V of the numerals)
// and X dragged from three piles in a box into twelve slots until they spell I to XII. A click on a pile takes its
// lowest free letter onto the cursor; a click on a slot drops the held letter into its highest free place (a flight
// of 1/3 s) or, with an empty hand, lifts the letter of its lowest occupied place (1/4 s to the slot's entry); a
// click on any pile, or a right release, sends the held letter home to the pile of its value. With touch a letter
// follows the finger and drops where it is released. A full board spelling the twelve numerals runs "a_win_mg_e8b2".
// The class loads the letters' models ("e8back_2_mg.qorm") and the slots' point sets ("e8back_2_mg.qorp": the entry,
// then the places, place 1 rightmost), draws the piles after the box "s_korobka" while ("find", "fake_active_mg_e8b2")
// is 1 and the letters after "o_krushka_04"; it plays only while ("find", "active_mg_e8b2") is 1. Once, while the
// tutorial may show (developer state 0, the tutorial option on, ("find", "active_hint_portal_back_e8tutorial") 1, the
// back portal "e8b2mgb2" open and nothing else to do here), the scene's first step after it opens shows the hint
// "hint_portal_back" with an arrow at the panel's back portal, and the hint follows the panel as it slides. Main
// thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/NumeralSlotsBoard.h"

namespace qorgame
{
class CPointObject3D;
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B2_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B2_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 790.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_2_mg.qorm";
    static constexpr const wchar_t* kPointFile = L"e8back_2_mg.qorp";
    static constexpr uint32_t kModelFlags = 0x10009;
    static constexpr uint32_t kPointFlags = 9;
    static constexpr const wchar_t* kBoxEntry = L"s_korobka";
    // The wall's picture, to which the letters' drawing is clipped.
    static constexpr const wchar_t* kWall = L"b2mg_back";
    static constexpr const wchar_t* kLettersEntry = L"o_krushka_04";
    static constexpr const wchar_t* kPilesValue = L"fake_active_mg_e8b2";
    // The tutorial: its value, its hint, the back portal and the portal's zone.
    static constexpr const wchar_t* kTutorialValue = L"active_hint_portal_back_e8tutorial";
    static constexpr const wchar_t* kHintName = L"hint_portal_back";
    static constexpr const wchar_t* kBackPortal = L"e8b2mgb2";
    static constexpr float kSlideTolerance = 0.01f;
    // Rates per second: a lift and a return take 1/4 s, a fly-in and the skip 1/3 s.
    static constexpr float kLiftRate = 4.0f;
    static constexpr float kFlyRate = 3.0f;
    static constexpr float kReturnRate = 4.0f;
    static constexpr float kSkipRate = 3.0f;
    // The skip's arc: 1.2 d t (1 - t), at its middle 0.3 d.
    static constexpr float kSkipArc = 1.2f;

    using ModelPtr = std::shared_ptr<qorgame::CStaticObject3D>;

    struct SLetter
    {
        // The models of the values 10, 1 and 5; all three always stand together.
        ModelPtr model10;
        ModelPtr model1;
        ModelPtr model5;
        qorgame::Vec3f position{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f returnStart{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f returnEnd{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f moveStart{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f moveEnd{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f skipStart{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f skipEnd{0.0f, 0.0f, 0.0f};
    };
    struct SNumeralSlot
    {
        std::shared_ptr<qorgame::CPointObject3D> points;
        // The position of each point kept as a place (0 the entry).
        std::vector<qorgame::Vec3f> placePositions;
        qorgame::CTriangleObject3D* zone = nullptr;
    };

    CLevel_e8B2_mg();
    ~CLevel_e8B2_mg() override;

    const SNumeralSlotsBoard& GetBoard() const { return m_Board; }
    const std::vector<SLetter>& GetLetters() const { return m_Letters; }
    const std::vector<SNumeralSlot>& GetSlots() const { return m_Slots; }
    int32_t GetSelected() const { return m_Selected; }
    bool IsDragging() const { return m_bDragging; }
    bool IsFlyingIn() const { return m_bFlyingIn; }
    bool IsLifting() const { return m_bLifting; }
    bool IsReturning() const { return m_bReturning; }
    bool IsSkipping() const { return m_bSkipping; }
    float GetProgress() const { return m_Progress; }
    bool IsEntryTryPending() const { return m_bEntryTryPending; }
    bool IsReanchoring() const { return m_bReanchoring; }
    float GetRememberedSlide() const { return m_RememberedSlide; }
    // A slot's place (1..12, 0 the entry): its point's position; the origin when there is none.
    qorgame::Vec3f PlacePosition(int32_t slot, int32_t place) const;
    // A pile's zone position (0 I, 1 A, 2 X); the origin without the zone.
    qorgame::Vec3f PilePosition(int32_t pile) const;
    qorgame::CTriangleObject3D* PileZone(int32_t pile) const;

    // After "s_korobka" the piles (while the piles' value is 1); after "o_krushka_04" the letters, the held one last.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;
    // The base's hint; for "hint_portal_back" its message is shown with an arrow at the panel's back portal.
    bool ShowHint(const std::wstring& name) override;

    // The tutorial's steps, in the order the scene runs them.
    virtual void ResetPortalHint();
    // True when the tutorial took this frame (the puzzle step is skipped).
    virtual bool UpdatePortalHint(float seconds, qorgame::CMouseCursor* cursor);
    virtual bool ShowPortalHint();
    virtual bool TrackPortalHint();

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    // "a_delete_hint_portal_back"; while the tutorial's hint shows, the answers for the pointer's names.
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void ClearMoves();
    void Build();
    void PlaceLetter(SLetter& letter, const qorgame::Vec3f& at);
    // The first slot whose zone is under the point (1..12); 0 for none.
    int32_t SlotUnder(const qorgame::Vec3f& at) const;
    // The first pile whose zone is under the point, in the order I, A, X; -1 for none.
    int32_t PileUnder(const qorgame::Vec3f& at) const;
    void StartFlyIn(int32_t slot, bool sound);
    void StartReturn(const qorgame::Vec3f& from, bool sound);
    void UpdateInput(qorgame::CMouseCursor* cursor);
    void UpdateTake(qorgame::CMouseCursor* cursor);
    void UpdateDragMouse(qorgame::CMouseCursor* cursor);
    void UpdateDragTouch(qorgame::CMouseCursor* cursor);
    void UpdateLift(float seconds, qorgame::CMouseCursor* cursor);
    void UpdateFlyIn(float seconds);
    void UpdateReturn(float seconds);
    void UpdateSkip(float seconds);
    void RenderLetter(int32_t index);
    // The tutorial's hint is the one showing now.
    bool PortalHintShown();
    // The tutorial ends (its value 3) and its hint closes.
    void EndPortalHint();
    // Whether the tutorial could show at all: developer state 0, the option on, its value not 3.
    bool TutorialPossible() const;
    // Whether any of the scene's sub-scenes whose map location is open (state 1 or 2) has something to do.
    bool SubSceneHasWork();

    SNumeralSlotsBoard m_Board;
    std::array<qorgame::CTriangleObject3D*, SNumeralSlotsBoard::kPiles> m_PileZones{};
    std::array<std::vector<qorgame::CStaticObject3D*>, SNumeralSlotsBoard::kPiles> m_PileModels{};
    std::array<std::vector<qorgame::CStaticObject3D*>, SNumeralSlotsBoard::kPiles> m_PileShadows{};
    std::vector<SLetter> m_Letters;
    std::vector<SNumeralSlot> m_Slots;
    bool m_bDragging = false;
    bool m_bFlyingIn = false;
    bool m_bLifting = false;
    float m_Progress = 0.0f;
    int32_t m_Selected = -1;
    bool m_bReturning = false;
    bool m_bSkipping = false;
    float m_RememberedSlide = 0.0f;
    bool m_bReanchoring = false;
    bool m_bRememberedTutor = false;
    bool m_bEntryTryPending = false;
};
