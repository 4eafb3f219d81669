// The first byte picks the reader. Bit 1 clear: the level list, with bit 0 the skip-missing mode; the rest is a
// "Levels.xml" beside two small scenes, a broken one and a region form, read by the logic through the level factory
// over the null GPU layer with recording region forms, then read again (the second read replaces the first) and
// re-initialised. Bit 1 set: the rest is a cut-scene XML, loaded, started with a recording window (or none, bit 0)
// and updated through frames with skips, a language reload, a screen change and a second start.
#include <cstdint>
#include <string>
#include <vector>

#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"
#include "support/NullRenderSystem.h"
#include "support/PlayLinkFakes.h"
#include "support/RolikWindowFake.h"

namespace
{
const char kLevelsScene[] = "<Level FileRender=\"scene.mesh\" FileTriangle=\"pick.mesh\"/>";

void LevelsFuzzRolik(bool withWindow)
{
    CBaseRolik rolik(L"rolik.xml");
    if (!rolik.LoadFromXML(0))
    {
        return;
    }
    rolik.Load(0);
    std::shared_ptr<CRecordingRolikWindow> window;
    if (withWindow)
    {
        window = std::make_shared<CRecordingRolikWindow>();
        window->skipOn = {3, 40};
    }
    for (int round = 0; round < 2; ++round)
    {
        rolik.Start(window);
        for (int frame = 0; frame < 60 && !(rolik.m_bEnded && rolik.m_bFadeDone); ++frame)
        {
            rolik.Update(0.1f, nullptr);
            rolik.Render();
            if (frame == 5)
            {
                rolik.ReLoadTexts();
                rolik.ReInitChangeFov();
                rolik.Pause();
                rolik.UnPause();
            }
        }
    }
    rolik.UnLoad(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t control = input.Byte();
    const bool skipMissing = (control & 1) != 0;
    if ((control & 2) != 0)
    {
        if (!qorfuzz::WriteScratch("data/rolik.xml", input.Rest()).empty())
        {
            qorfuzz::CNullRenderSystem render;
            qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("data").c_str(),
                                                                               qorfile::RESOURCE_ALL);
            LevelsFuzzRolik(!skipMissing);
        }
        qorfuzz::EndInput();
        return 0;
    }
    const bool written = !qorfuzz::WriteScratch("data/level/Levels.xml", input.Rest()).empty() &&
                         !qorfuzz::WriteScratch("data/level/a.xml", kLevelsScene).empty() &&
                         !qorfuzz::WriteScratch("data/other/reg.xml", kLevelsScene).empty() &&
                         !qorfuzz::WriteScratch("data/level/broken.xml", "<Level FileRender=").empty() &&
                         !qorfuzz::WriteScratch("data/level/f.xml", "<Form Name=\"f\"/>").empty();
    if (!written)
    {
        return 0;
    }
    {
        qorfuzz::CNullRenderSystem render;
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("data").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        std::vector<std::wstring> journal;
        CRecordingLogicCreators creators(&journal);
        CLogic logic;
        logic.LoadLevels(L"level", false, skipMissing);
        logic.LoadLevels(L"level", false, skipMissing);
        logic.ReInitInterface();
        logic.GetRegionForm(L"a.xml", L"");
        logic.Clear();
    }
    qorfuzz::EndInput();
    return 0;
}
