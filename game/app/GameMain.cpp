#include "app/GameMain.h"

#include "core/DebugLog.h"

namespace qorgame
{

int GameMain(int argc, char** argv)
{
    // The three log channels: default, sound and video.
    qorcore::InitDebugSystem("", nullptr, L"log.html", false, false, 0.0f);
    qorcore::InitDebugSystem("S", nullptr, L"soundlog.html", false, false, 0.0f);
    qorcore::InitDebugSystem("V", nullptr, L"videolog.html", false, false, 0.0f);
    if (auto system = qorcore::GetDebugSystem(""))
    {
        system->SetOutputToConsole(true);
    }
    QOR_LOG_INFO("", L"Karvath Solmarin starting.");
    qorcore::DestroyGlobalDebugLogs();
    return 0;
}

} // namespace qorgame
