// The title book over the same form file: the rest of the input holds two spread forms and a page list (names one a
// line, as a save would give them), separated by zero bytes. The spreads are written as the pages "p001" and "p002";
// the book loads the form, starts showing for the listed pages, fades in, is opened (by the scripted mouse, else as
// a click would), turned by both pad buttons, closed by the pad, drawn throughout, re-placed for a smaller screen,
// given its texts again, faded out to its unload, started again and released. Called by the window target with its
// render system and logic in place; bits 0 to 2 of the kind byte give the saved spread, bit 3 locks the book, bit 4
// makes the screen small and bit 5 moves the pointer.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "engine/objects/ScriptedMouse.h"
#include "input/BaseInputGamepad.h"
#include "interface/BookKS.h"
#include "objects/MouseCursor.h"
#include "saves/InfoPlayer.h"
#include "support/FuzzSupport.h"

namespace
{

std::string TitleBookPart(const std::string& rest, size_t& at)
{
    const size_t end = rest.find('\0', at);
    std::string part = rest.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? rest.size() : end + 1;
    return part;
}

// Frames of the book with a pad button released on the first.
void TitleBookFrames(CBookKS& book, qorgame::CMouseCursor& cursor, int frames, unsigned char pad)
{
    qorcore::CBaseInputGamepad* gamepad = qorcore::CGlobalGamepadGetInstance();
    for (int i = 0; i < frames; ++i)
    {
        gamepad->ClearStateButtons(true);
        if (i == 0 && pad != 0)
        {
            gamepad->SetStateButton(pad, 4, true);
        }
        book.Update(1.0f / 32.0f, (i & 1) != 0 ? &cursor : nullptr);
        book.RenderClosedBook();
        book.RenderOpenBook();
    }
    gamepad->ClearStateButtons(true);
}

} // namespace

void RunTitleBook(uint8_t kind, uint32_t flags, const std::string& rest)
{
    size_t at = 0;
    const std::string spreads[] = {TitleBookPart(rest, at), TitleBookPart(rest, at)};
    const std::string list = rest.substr(at);
    for (int i = 0; i < 2; ++i)
    {
        const std::string name = "interface/bookks/page/p00" + std::to_string(i + 1) + ".xml";
        // With a logic the pages are looked up in its common data folder, without one at the root.
        if (qorfuzz::WriteScratch(name, spreads[i]).empty() ||
            qorfuzz::WriteScratch("data/" + name, spreads[i]).empty())
        {
            return;
        }
    }
    qorgame::SEpisodeSaveInfo& record = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    record.BookPages.clear();
    for (size_t start = 0; !list.empty() && start <= list.size() && record.BookPages.size() < 8;)
    {
        const size_t end = std::min(list.find('\n', start), list.size());
        std::wstring name;
        for (size_t i = start; i < end; ++i)
        {
            name += static_cast<wchar_t>(static_cast<unsigned char>(list[i]));
        }
        record.BookPages.push_back(name);
        start = end + 1;
    }
    record.BookPage = kind & 7;

    const float savedFovY = FovY;
    objtest::CScriptedMouse mouse;
    mouse.position = qormath::Vec3<float>((kind & 32) != 0 ? 32.0f : 0.0f, 24.0f, 0.0f);
    qorgame::CMouseCursor cursor;
    {
        auto book = std::make_unique<CBookKS>();
        book->Load(L"form.xml", flags);
        book->Start(nullptr, true, (kind & 8) != 0);
        TitleBookFrames(*book, cursor, 10, 0);
        mouse.frame = "1";
        TitleBookFrames(*book, cursor, 1, 0);
        mouse.frame = "4";
        TitleBookFrames(*book, cursor, 1, 0);
        mouse.frame = "";
        if (book->m_openState == CBookKS::kOpenClosedBook && !book->m_locked)
        {
            // The form's closed book may lie away from the pointer: open it as its click does.
            book->SetBookViews(true, true);
            book->SetBookAlpha(1.0f, 0.0f);
            book->m_openState = CBookKS::kOpenOpening;
        }
        TitleBookFrames(*book, cursor, 8, 0);
        TitleBookFrames(*book, cursor, 5, 23);
        TitleBookFrames(*book, cursor, 5, 21);
        TitleBookFrames(*book, cursor, 1, 23);
        TitleBookFrames(*book, cursor, 2, 2);
        book->GetSpreadIndex();
        FovY = (kind & 16) != 0 ? 700.0f : 900.0f;
        book->ReInitChangeFov();
        book->ReInit();
        book->ReLoadTexts();
        book->SetBookWorldMatrix(qorgame::Mat4f());
        TitleBookFrames(*book, cursor, 4, 0);
        book->FadeOut();
        TitleBookFrames(*book, cursor, 10, 0);
        book->Start(nullptr, true, false);
        TitleBookFrames(*book, cursor, 3, 0);
        book->ClearEpisode();
        book->Release(0);
        TitleBookFrames(*book, cursor, 2, 0);
    }
    FovY = savedFovY;
    record.BookPages.clear();
    record.BookPage = 0;
}
