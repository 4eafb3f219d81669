#pragma once
// Back 12's location ("e8back_12.xml"): fifteen levitating totems, each a floating bob ("a_totem2_NN_levitir", NN
// 01 to 15) carrying two magic effects ("a_magic2_NN_01" and "a_magic2_NN_02"). At every start each totem notes
// where its first effect stands relative to the bobbing model; every frame with a cursor both effects move with the
// model, keeping that offset (the second effect takes the first's place plus the same offset, so both sit together).
// A totem whose floater is missing, or has no model, leaves its effects where the scene file put them. Main thread
// only.

#include <cstdint>
#include <vector>

#include "objects/GeometryMath.h"
#include "scenes/ScenePuzzleLevel.h"

class CROPlavaet;

namespace qorgame
{
class CBaseGeometryObject;
class CMouseCursor;
} // namespace qorgame

class CLevel_e8B12 : public CScenePuzzleLevel
{
public:
    static constexpr int32_t kTotems = 15;

    struct STotem
    {
        CROPlavaet* floater = nullptr;
        qorgame::CBaseGeometryObject* magic1 = nullptr;
        qorgame::CBaseGeometryObject* magic2 = nullptr;
        // The first effect's position at the start.
        qorgame::Vec3f basePosition{0.0f, 0.0f, 0.0f};
        // basePosition minus the bobbing model's position at the start.
        qorgame::Vec3f offset{0.0f, 0.0f, 0.0f};
        // Where both effects stand now.
        qorgame::Vec3f position{0.0f, 0.0f, 0.0f};
    };

    CLevel_e8B12() = default;
    ~CLevel_e8B12() override = default;

    // A totem's record from its three objects (any may be null): the positions and the offset taken now, and both
    // effects switched to 3D drawing when the floater has a model.
    static STotem MakeTotem(CROPlavaet* floater, qorgame::CBaseGeometryObject* magic1,
                            qorgame::CBaseGeometryObject* magic2);
    // Both effects to the bobbing model's position plus the offset; nothing without a floater or its model.
    static void FollowTotem(STotem& totem);

    const std::vector<STotem>& GetTotems() const { return m_totems; }

    // The covered scene (a region open over it) keeps its totems and effects together: the follow step with a
    // cursor, then the scene's objects; 0.
    int32_t UpdateWhileCovered(float seconds, qorgame::CMouseCursor* cursor) override;

protected:
    void OnBackStart() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitTotems();
    void FollowTotems();

    std::vector<STotem> m_totems;
};
