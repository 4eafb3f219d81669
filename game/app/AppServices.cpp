#include "app/AppServices.h"

#include <memory>

namespace
{
std::unique_ptr<CAnalytics>& AnalyticsHolder()
{
    static std::unique_ptr<CAnalytics> holder;
    return holder;
}

std::unique_ptr<CTexturesDownloader>& DownloaderHolder()
{
    static std::unique_ptr<CTexturesDownloader> holder;
    return holder;
}
} // namespace

CAnalytics* GetAnalytics()
{
    if (!AnalyticsHolder())
    {
        AnalyticsHolder() = std::make_unique<CAnalytics>();
    }
    return AnalyticsHolder().get();
}

void ReleaseAnalytics()
{
    AnalyticsHolder().reset();
}

CTexturesDownloader* GetTexturesDownloader()
{
    return DownloaderHolder().get();
}

void ReleaseTexturesDownloader()
{
    DownloaderHolder().reset();
}

const std::array<std::string, 10>& GetExternalLinks()
{
    static const std::array<std::string, 10> links{};
    return links;
}
