// The in-game panel as a player meets it in the wing's mini-games, on the screens the game lays itself out for: each
// button's caption is drawn inside the button's own hit area and outside every other shown button's, so a click on
// a word does what the word says. (The charged skip button's word is a picture on its skin, checked with the demo's
// pictures.)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "gui/GUIButton.h"
#include "support/DemoSceneFixture.h"
#include "text/TextManager.h"

namespace
{

class PanelButtonsWingTest : public qortest::DemoSceneTest
{
};

struct SButtonArea
{
    std::wstring name;
    qormath::Rect2<float> hit;
    qormath::Rect2<float> caption;
};

bool Inside(const qormath::Rect2<float>& inner, const qormath::Rect2<float>& outer)
{
    return inner.left >= outer.left - 0.5f && inner.right <= outer.right + 0.5f &&
           inner.bottom >= outer.bottom - 0.5f && inner.top <= outer.top + 0.5f;
}

bool Overlap(const qormath::Rect2<float>& a, const qormath::Rect2<float>& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::string Describe(const qormath::Rect2<float>& r)
{
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.right) + "] x [" + std::to_string(r.bottom) + ", " +
           std::to_string(r.top) + "]";
}

// The buttons a mini-game's panel offers (the menu, the charged skip and the reload) with their hit areas and their
// captions' rectangles as the buttons stand when drawn, in interface units.
std::vector<SButtonArea> ShownButtons(CGamePanel& panel)
{
    std::vector<SButtonArea> areas;
    for (qorgame::CGUIBaseObject* widget : {panel.m_pBMenu, panel.m_pBSkip, panel.m_pBReload})
    {
        auto* button = dynamic_cast<qorgame::CGUIButton*>(widget);
        if (button == nullptr || !button->GetVisible())
        {
            continue;
        }
        SButtonArea area{button->GetName() != nullptr ? button->GetName() : L"",
                         button->GetRectTrigger(qorgame::kCoordUnits3D, 1),
                         button->GetTextRect(qorgame::kCoordUnits3D, qorgame::TYPE_TEXT_DEFAULT, 1)};
        areas.push_back(area);
    }
    return areas;
}

} // namespace

// The butterflies' mini-game with the skip charged, in English and in German (whose "Neustart" and "Überspringen" are
// the longer words), on the screen of a 960 x 600 window, the design screen and the largest screen the panel is laid
// out for: "Reset" and "Skip" are each drawn where only their own button answers.
TEST_F(PanelButtonsWingTest, EveryCaptionLiesInItsOwnButtonAndNoOther)
{
    EnterMiniGame(L"e8back_7_mg.xml", L"active_mg_e8b7mg");
    ASSERT_FALSE(HasFatalFailure());
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    WaitForSkip();
    const struct
    {
        const wchar_t* language;
        float width, height;
    } views[] = {{L"en", 1366.0f, 854.0f}, {L"en", 1366.0f, 768.0f}, {L"en", 1536.0f, 1024.0f},
                 {L"de", 1366.0f, 854.0f}, {L"de", 1366.0f, 768.0f}, {L"de", 1536.0f, 1024.0f}};
    std::wstring language = L"en";
    for (const auto& view : views)
    {
        SCOPED_TRACE(qorcore::WideToUtf8String(view.language) + ", " + std::to_string(static_cast<int>(view.width)) +
                     " x " + std::to_string(static_cast<int>(view.height)));
        if (language != view.language)
        {
            language = view.language;
            TextsIn(language);
            ASSERT_FALSE(HasFatalFailure());
            // The skip button's word is a picture of its skin (checked where the demo's pictures are); Reset's is
            // text.
            auto* reload = dynamic_cast<qorgame::CGUIButton*>(panel->m_pBReload);
            ASSERT_NE(reload, nullptr);
            ASSERT_EQ(reload->GetText(), L"Neustart") << "the panel kept its English words";
        }
        ViewOf(view.width, view.height);
        const std::vector<SButtonArea> areas = ShownButtons(*panel);
        std::vector<std::wstring> names;
        for (const SButtonArea& area : areas)
        {
            names.push_back(area.name);
        }
        EXPECT_NE(std::find(names.begin(), names.end(), L"BReload"), names.end()) << "no Reset button shown";
        // The top-right plate is drawn over the mode's face: a caption under it is not seen.
        ASSERT_NE(panel->m_pRightTop, nullptr);
        const qormath::Rect2<float> plate = panel->m_pRightTop->GetRectRender(qorgame::kCoordUnits3D, 1);
        EXPECT_NE(std::find(names.begin(), names.end(), L"BSkip"), names.end()) << "no charged Skip button shown";
        for (const SButtonArea& area : areas)
        {
            const std::string name = qorcore::WideToUtf8String(area.name);
            // The skip button's word is a picture on its skin, the waiting word's own (the demo data's tests check
            // that it stands inside the button's area); only the buttons' text captions are measured here.
            auto* button = dynamic_cast<qorgame::CGUIButton*>(area.name == L"BSkip" ? panel->m_pBSkip : nullptr);
            if (button != nullptr && button->GetText().empty())
            {
                continue;
            }
            EXPECT_TRUE(Inside(area.caption, area.hit))
                << name << "'s caption " << Describe(area.caption) << " outside its area " << Describe(area.hit);
            if (area.name == L"BReload")
            {
                EXPECT_FALSE(Overlap(area.caption, plate))
                    << "Reset's caption " << Describe(area.caption) << " under the top-right plate " << Describe(plate);
            }
            for (const SButtonArea& other : areas)
            {
                if (&other != &area && other.hit.width > 0.0f)
                {
                    EXPECT_FALSE(Overlap(area.caption, other.hit))
                        << name << "'s caption " << Describe(area.caption) << " over "
                        << qorcore::WideToUtf8String(other.name) << "'s area " << Describe(other.hit);
                }
            }
        }
    }
    ExpectNoErrors();
}
