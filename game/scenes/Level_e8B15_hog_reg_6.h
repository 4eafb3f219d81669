#pragma once
// The chip board and ball run of hidden-object region 6 of back 15 ("e8back_15_hog_reg_6.xml"): a fixed 5 x 5 board
// of chips (chipball's layout and rules) whose pieces form one track from the start chip to the goal. The scene's
// action "a_skip_e8h15r6" traces the track, builds the ball's path and sets the ball rolling at 65 points a second,
// then runs "a_final_minigame_e1b6_mg2". While ("find", "active_mg_e8h15r6") is 0 the start chip and the ball are not
// drawn and the ball does not roll. The chips and the ball are the region's own models, drawn at the record
// "e8back_15_hog_reg_6_1"; the ball is drawn behind the scene's mask "alpha", its glint "s_blick" following it. The
// class takes no input. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenes/ChipBallTrack.h"
#include "scenes/PropertyTween.h"
#include "scenes/RegionPuzzleLevel.h"

class CROLuchi;

class CLevel_e8B15_hog_reg_6 : public CRegionPuzzleLevel
{
public:
    static constexpr const wchar_t* kModelFile = L"e8back_15_hog_reg_6.qorm";
    static constexpr const wchar_t* kPickFile = L"e8back_15_hog_reg_6.qort";
    // The glint stands this far from the ball (its model sits the other way from its origin).
    static inline const qorgame::Vec3f kGlintOffset{200.0f, 0.0f, 150.0f};

    // A piece of the board: a model object made empty and filled by a load, kept when the load fails or there is no
    // model (the goal chip), since its place is the chip's place; it then draws nothing.
    struct MgElem
    {
        MgElem();
        virtual ~MgElem() = default;
        virtual void Render(float alpha);
        virtual void SetPosition(const qorgame::Vec3f& position);
        // Loads the named model of the region's model file; false (the model stays empty) when it fails.
        bool LoadModel(const wchar_t* name);

        std::shared_ptr<qorgame::CStaticObject3D> model;
        bool loaded = false;
    };
    struct Block : MgElem
    {
        void Render(float alpha) override;
        void SetPosition(const qorgame::Vec3f& position) override;
        // The type's model (turned for the start chips) and the fixed flag.
        void Setup(int32_t chipType);

        std::shared_ptr<qorgame::CTriangleObject3D> pickMesh;
        int32_t type = 0;
        bool fixed = false;
        int32_t cell = -1;
        std::shared_ptr<PropertyInterpolator<float>> highlightTween =
            std::make_shared<PropertyInterpolator<float>>(0.0f, 1.0f, 4.5f);
        qorgame::Vec3f rectMin{-50.0f, 0.0f, 50.0f};
        qorgame::Vec3f rectMax{50.0f, 0.0f, -50.0f};
    };
    struct Ball : MgElem
    {
        void Render(float alpha) override;
        void SetPosition(const qorgame::Vec3f& position) override;

        CROLuchi* glint = nullptr;
        std::vector<qorgame::Vec3f> path;
        std::shared_ptr<PropertyInterpolator<float>> travel = std::make_shared<PropertyInterpolator<float>>(0.0f, 0.0f, 1.0f);
    };

    // The model name of a chip type; null for a type without a model.
    static const wchar_t* ChipModelName(int32_t type);

    CLevel_e8B15_hog_reg_6() = default;
    ~CLevel_e8B15_hog_reg_6() override;

    void RenderAnchor(const SBackObject& entry, size_t anchor) override;

    // --- For tests.
    const std::vector<std::shared_ptr<Block>>& Blocks() const { return m_blocks; }
    const Ball* GetBall() const { return m_ball.get(); }
    const std::vector<Block*>& Route() const { return m_route; }
    bool IsRolling() const { return m_ball != nullptr && m_ball->travel->m_forward; }
    // The chips as the rules see them (type, cell, place).
    std::vector<chipball::SChip> RuleChips() const;

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void ResetPuzzle();
    void InitBoard();
    void TraceRoute();
    void BuildBallPath();
    void StepBall(float seconds);

    std::vector<std::shared_ptr<Block>> m_blocks;
    std::shared_ptr<Ball> m_ball;
    qorgame::CStaticObject3D* m_alphaMask = nullptr;
    std::vector<qorgame::Vec3f> m_cells;
    std::vector<Block*> m_route;
};
