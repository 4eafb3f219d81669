#pragma once
// The sand-clock hub of back 30, the location from which its four zoomed regions open. Each region has a clock of
// one colour (blue 6, yellow 7, green 8, red 9): a pulsing, glowing sphere of the scene, two sand animations of the
// scene, and a flask display the hub loads and draws itself over everything on the screen (flask, sand, a sliding
// alpha mask that runs the sand down, a crystal and light rays), anchored to the left (blue, yellow) or right
// (green, red) screen edge. A solved region's start action starts its clock: it counts down, then switches its ray
// back on and has the episode open the region again. With all four clocks counting at once the quest is complete
// and the finale makes the spheres swell and fade (the timings and the clocks' values are SSandClockBoard's). The
// hub talks to the regions only through
// logic values and named actions. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/GeometryMath.h"
#include "scenes/SandClockBoard.h"
#include "scenes/ScenePuzzleLevel.h"

class CROLuchi;
class TiXmlNode;
class TiXmlElement;

namespace qorgame
{
class CStaticObject3D;
}

class CLevel_e8B30 : public CScenePuzzleLevel
{
public:
    static constexpr const wchar_t* kModelFile = L"e8back_30.qorm";
    static constexpr uint32_t kDisplayFlags = 0x10009;
    static constexpr uint32_t kRaysFlags = 0x10001;
    static constexpr int32_t kClocks = SSandClockBoard::kClocks;

    struct SSandClockSettings
    {
        std::wstring scenePath;
        std::wstring colour;
        int32_t number = 0;
        float duration = 0.0f;
        float sphereAlpha = 0.0f;
        int32_t sphereAlphaMode = 0;
        int32_t region = 0;
        int32_t nextRegion = -1;
        float depth = 0.0f;
    };

    // One clock's flask display; it owns its models.
    struct SClockProgress : SSandClockBoard::SFlaskRun
    {
        std::shared_ptr<qorgame::CStaticObject3D> flask;
        std::shared_ptr<qorgame::CStaticObject3D> sand;
        std::shared_ptr<qorgame::CStaticObject3D> mask;
        std::shared_ptr<qorgame::CStaticObject3D> crystal;
        std::shared_ptr<CROLuchi> rays;
        qorgame::Vec3f raisedPos{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f restPos{0.0f, 0.0f, 0.0f};

        // The four models from the hub's model file at depths from D, the rays from the scene's animated-object
        // list at D + 4. A model that fails to load is left empty.
        void Load(const std::wstring& scenePath, const std::wstring& colour, float depth, float duration);
        void Reset();
        // Pushes the display to the left (-1) or right (+1) screen edge from the X its models were loaded at.
        void AnchorToEdge(float factor);

    private:
        void TakeMaskPositionsFromFlask();
    };

    struct SSandClock : SSandClockBoard::SSphereMotion
    {
        int32_t state = SSandClockBoard::kIdle;
        float timeLeft = 0.0f;
        SSandClockSettings settings;
        SClockProgress progress;
        qorgame::CStaticObject3D* sphere = nullptr;

        void Init(CLevel_e8B30& scene, const SSandClockSettings& clockSettings);
        void UpdateSphere(float d);
        void UpdateProgress(float d);
    };

    // The settings of the four clocks, in clock order; scenePath is left empty.
    static SSandClockSettings DefaultSettings(int32_t index);

    // The "Properties" of the first entry of an animated-object list ("Objects"/"Object", names without regard to
    // case) whose "NameObj" is exactly `name`; null when none matches, or the match has no "Properties".
    static TiXmlElement* FindObjectProperties(TiXmlNode* document, const std::wstring& name);
    // Rays made from such "Properties" and loaded from the hub's model file at that depth; null when the load fails.
    static std::shared_ptr<CROLuchi> LoadRays(TiXmlElement* properties, float depth);
    // A display's rays "s_progress_sel_" + colour from a parsed animated-object list; null when it has none.
    static std::shared_ptr<CROLuchi> LoadDisplayRays(TiXmlNode* list, const std::wstring& colour, float depth);

    CLevel_e8B30() = default;
    ~CLevel_e8B30() override;

    bool ReInitChangeFov() override;
    int32_t ProcessHint(int32_t flags) override;
    bool RenderOnTop() override;
    int32_t UpdateWhileCovered(float seconds, qorgame::CMouseCursor* cursor) override;

    // --- The hub's steps.
    virtual void ClearClocks();
    virtual void InitClocks();
    virtual void SetSandSpeed(int32_t number, float duration);
    virtual void StartClockCount(const std::wstring& colour);
    virtual void ShowClockProgress(const std::wstring& colour);
    virtual void CheckSolvedRegions();
    virtual void UpdateClockTimers(float seconds);
    virtual void UpdateFinale(float seconds);
    virtual int32_t CheckQuestComplete();

    // --- Read access for tests.
    const std::vector<SSandClock>& Clocks() const { return m_Clocks; }
    int32_t QuestState() const { return m_QuestState; }
    float FinaleTime() const { return m_FinaleTime; }

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void RunOwnAction(const std::wstring& name);
    SSandClock* ClockOf(const std::wstring& colour);

    std::vector<SSandClock> m_Clocks;
    int32_t m_QuestState = 3; // 0 running, 1 complete at the start, 2 finale, 3 inactive
    float m_FinaleTime = 0.0f;
};
