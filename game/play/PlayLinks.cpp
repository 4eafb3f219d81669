// The installed creators of the windows the logic makes.

#include "play/PlayLinks.h"

namespace
{

SLogicCreators& PlayLinksCreators()
{
    static SLogicCreators creators;
    return creators;
}

} // namespace

void SetLogicCreators(const SLogicCreators& creators)
{
    PlayLinksCreators() = creators;
}

const SLogicCreators& GetLogicCreators()
{
    return PlayLinksCreators();
}

std::unique_ptr<CLogicRegionFormLink> CreateLogicRegionForm()
{
    const SLogicCreators& creators = PlayLinksCreators();
    return creators.regionForm != nullptr ? creators.regionForm() : nullptr;
}

static CLogicGameLink* g_logicGameLink = nullptr;

void SetLogicGameLink(CLogicGameLink* game)
{
    g_logicGameLink = game;
}

CLogicGameLink* GetLogicGameLink()
{
    return g_logicGameLink;
}
