#pragma once
// The library of back 11 ("e8back_11_1.xml"): six bays of shelves standing one behind the other along the depth
// axis, drawn with a perspective camera that looks down -y and walks from bay to bay. The scene file holds the
// objects; every start places them at their bay's depth, lays the tiling floor and puts the camera back at the
// first bay. "e8b11_1_forward" and "e8b11_1_backward" move the camera one bay in an eased half second (input
// blocked meanwhile) and run the bay's own action "e8b11_1_sec_<n>"; blurred copies of the bays fade in as the
// camera passes them. A hint moves the camera straight to the bay that holds the open task. Everything between the
// markers "s_beg_render" and "s_end_render" in the drawing order is drawn in perspective. Nothing is saved: a new
// start is at the first bay again. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "objects/GeometryMath.h"
#include "scenes/ScenePuzzleLevel.h"

namespace qorgame
{
class CBaseGeometryObject;
class CStaticObject3D;
} // namespace qorgame

class CLevel_e8B11_1 : public CScenePuzzleLevel
{
public:
    static constexpr int32_t kSections = 6;
    // Bay k stands at y = kFirstDepth - kSectionDepth k; the camera steps by kSectionDepth.
    static constexpr float kFirstDepth = -1046.0f;
    static constexpr float kSectionDepth = 855.0f;
    // A move takes 1 / kMoveRate seconds; input stays blocked for kInputBlockMs.
    static constexpr float kMoveRate = 2.0f;
    static constexpr int32_t kInputBlockMs = 500;
    static constexpr float kNearDist = 24.529f;
    static constexpr float kFarDist = 10000.0f;
    static constexpr float kDefaultFovX = 36.0f;
    static constexpr float kDefaultFovY = 24.0f;
    // The bit of the hint flags that only asks whether a hint exists.
    static constexpr uint32_t kHintSearchOnly = 0x10000000u;
    // The answer to such a query when another bay than the camera's holds the open task.
    static constexpr int32_t kHintInOtherSection = 0x40;
    // The flags with which a hint that started a move asks the episode's search again.
    static constexpr int32_t kHintAllFlags = 0xffffff;
    static constexpr const wchar_t* kMoveSound = L"b11_1_peremeschenie_po_biblioteke";
    static constexpr const wchar_t* kPortalGroup = L"portal";
    static constexpr const wchar_t* kPortalName = L"e8b11_1sek2_e8b11_1sek3";
    static constexpr const wchar_t* kLeaveAction = L"e8b11_1_open_b11";
    static constexpr const wchar_t* kBeginMarker = L"s_beg_render";
    static constexpr const wchar_t* kEndMarker = L"s_end_render";

    // The depth of bay k.
    static float SectionDepth(int32_t section);
    // The alpha of a blur layer at depth y while the camera stands at depth cameraY: 0 at or beyond the bay the
    // camera looks at, 1 from the bay before it on, linear between.
    static float BlurAlpha(float layerY, float cameraY);
    // The camera between the ends of a move at the move's remaining progress (1 at the start, 0 at the end), eased
    // in and out.
    static qorgame::Vec3f EasedPosition(const qorgame::Vec3f& from, const qorgame::Vec3f& to, float progress);
    // The bay that holds the first open task of the hint table; -1 when none is open.
    static int32_t HintTargetSection();
    // The objects of bay k in the order they are placed, and the blur layers in their order.
    static const std::vector<const wchar_t*>& SectionObjects(int32_t section);
    static const std::vector<const wchar_t*>& BlurLayerNames();

    // The bays and the floor, seen in perspective, would fill the whole window: a window of another shape keeps its
    // bands.
    CLevel_e8B11_1() { m_bClipToDesignScreen = true; }
    ~CLevel_e8B11_1() override = default;

    // The field of view follows the render system's view: the orthographic width per graphics width scales 36,
    // the height keeps the orthographic ratio; then the base's re-initialisation.
    bool ReInit() override;
    // The scene's own records are drawn inside the design screen: the perspective reaches past the picture's edges. The
    // panel and the passes over the scene are not clipped.
    // The markers switch the camera to the library's perspective and back; nothing else is drawn here.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;
    int32_t ProcessHint(int32_t flags) override;
    bool FindHint(int32_t refresh) override;
    // Resumed after a pause: the current bay's action runs again.
    void OnUnPauseBack() override;

    // Moves the camera by that many bays: nothing for 0 or while a move runs.
    void MoveSections(int32_t steps);

    // --- Read access for tests.
    int32_t GetSection() const { return m_section; }
    float GetMoveProgress() const { return m_moveProgress; }
    const qorgame::Vec3f& GetCameraPos() const { return m_cameraPos; }
    const qorgame::Vec3f& GetMoveTo() const { return m_moveTo; }
    float GetFovX() const { return m_fovX; }
    float GetFovY() const { return m_fovY; }
    const std::vector<qorgame::CBaseGeometryObject*>& GetBlurLayers() const { return m_blurLayers; }

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void LayoutSections();
    void PlaceObject(qorgame::CBaseGeometryObject* object, float depth);
    void LayFloor();
    void RunSectionAction();

    float m_fovX = kDefaultFovX;
    float m_fovY = kDefaultFovY;
    float m_moveProgress = 0.0f;
    qorgame::Vec3f m_cameraPos{0.0f, 0.0f, 0.0f};
    qorgame::Vec3f m_moveFrom{0.0f, 0.0f, 0.0f};
    qorgame::Vec3f m_moveTo{0.0f, 0.0f, 0.0f};
    std::vector<qorgame::CBaseGeometryObject*> m_blurLayers;
    int32_t m_section = 0;

    // What the layout computes from, so that every start gives the first start's result: the scene model's place
    // as its file gives it (taken at the first start after a load) and the floor's own texture coordinates (taken
    // the first time they are read; the buffer they lie in may outlive this scene's objects).
    bool m_bModelBaseKept = false;
    qorgame::Vec3f m_modelBase{0.0f, 0.0f, 0.0f};
    std::vector<float> m_floorTexCoords;
};
