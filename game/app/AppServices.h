#pragma once
// Holders of services that this program does not have: analytics without a reporter (nothing is sent), a
// textures downloader that nothing makes, and the table of external links, all empty. Main thread only.

#include <array>
#include <string>

// The analytics service: it has no reporter, so events are never handed to it.
class CAnalytics
{
};

// Made on first use; freed by `ReleaseAnalytics` (the game shell's release) or at exit.
CAnalytics* GetAnalytics();
void ReleaseAnalytics();

// A downloader of textures; nothing makes one in this program.
class CTexturesDownloader
{
};

// The held downloader, or null (always, here).
CTexturesDownloader* GetTexturesDownloader();
// Frees the downloader when there is one (the application's release).
void ReleaseTexturesDownloader();

// Ten link texts (entry 0 is the more-games page); all empty in this program.
const std::array<std::string, 10>& GetExternalLinks();
