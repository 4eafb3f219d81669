#pragma once
// Hidden-object region 7 of back 15 ("e8back_15_hog_reg_7.xml"): the ants. A loop clip of the ants milling about
// plays over and over until the logic value ("find", "e8h15_video_break") is 1 (the ants' zone sets it); at the end
// of the loop then running the value becomes 3, the loop's record is hidden and the run clip's record shown (both
// flags saved through the episode) and the run clip plays once; at its end its record is hidden too. With the value
// 3 the loop is never stepped again.
//
// The framework updates a scene's objects from several passes, and some frames run two of them; the clips are
// stepped by this class alone, once a frame: the framework's own updates leave the clip records alone, the object
// pass steps the clips in the frames that run no scene update, and the scene update in every other frame. Main
// thread only.

#include <cstdint>
#include <string>

#include "scenes/RegionPuzzleLevel.h"

namespace qorgame
{
class CMouseCursor;
class CVideoObject3D;
} // namespace qorgame

class CLevel_e8B15_hog_reg_7 : public CRegionPuzzleLevel
{
public:
    static constexpr const wchar_t* kScene = L"e8back_15_hog_reg_7.xml";
    static constexpr const wchar_t* kLoopVideo = L"a_e8h15r7_video_ants_cikl";
    static constexpr const wchar_t* kRunVideo = L"a_e8h15r7_video_ants_run";
    static constexpr const wchar_t* kBreakGroup = L"find";
    static constexpr const wchar_t* kBreakValue = L"e8h15_video_break";
    static constexpr int32_t kBreakRequested = 1;
    static constexpr int32_t kBreakDone = 3;

    CLevel_e8B15_hog_reg_7() = default;
    ~CLevel_e8B15_hog_reg_7() override = default;

    // The object pass: the clips' step alone (the scene's other records are not updated in this region).
    void UpdateObjects(float seconds) override;
    // The scene update: the clips' step unless the object pass took it in this frame, then the base update.
    void UpdateScene(float seconds, qorgame::CMouseCursor* cursor) override;
    // The pass of a scene shown under the one entered: the object pass and the scene update in one frame.
    void UpdateInactive(float seconds, qorgame::CMouseCursor* cursor) override;

    qorgame::CVideoObject3D* GetLoopVideo() const { return m_loopVideo; }
    qorgame::CVideoObject3D* GetRunVideo() const { return m_runVideo; }
    // How many times the clips were stepped since the scene started.
    int32_t GetVideoSteps() const { return m_iVideoSteps; }

protected:
    void OnBackStart() override;
    void ForgetSceneObjects() override;

private:
    void VideoStep(float seconds);
    void SetVideoShown(const wchar_t* name, bool shown);

    qorgame::CVideoObject3D* m_loopVideo = nullptr;
    qorgame::CVideoObject3D* m_runVideo = nullptr;
    int32_t m_iVideoSteps = 0;
    // Inside the inactive pass, whose object pass has stepped the clips already.
    bool m_bObjectPassStepped = false;
};
