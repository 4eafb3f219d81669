#include "shell/BookWindowLink.h"

namespace
{

BookWindowMaker g_BookWindowMaker = nullptr;

} // namespace

void SetBookWindowMaker(BookWindowMaker maker)
{
    g_BookWindowMaker = maker;
}

std::shared_ptr<CBookWindowLink> MakeBookWindow()
{
    std::shared_ptr<CBookWindowLink> book = g_BookWindowMaker != nullptr ? g_BookWindowMaker() : nullptr;
    if (!book)
    {
        book = std::make_shared<CBookWindowStandIn>();
    }
    return book;
}
