// The level list: the first byte's bit 0 picks the skip-missing mode; the rest is a "Levels.xml" beside two small
// scenes, a broken one and a region form, read by the logic through the level factory over the null GPU layer with
// recording region forms, then read again (the second read replaces the first) and re-initialised.
#include <cstdint>
#include <string>
#include <vector>

#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"
#include "support/NullRenderSystem.h"
#include "support/PlayLinkFakes.h"

namespace
{
const char kLevelsScene[] = "<Level FileRender=\"scene.mesh\" FileTriangle=\"pick.mesh\"/>";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const bool skipMissing = (input.Byte() & 1) != 0;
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
