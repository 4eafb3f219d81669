// The combo box: parts and cells from XML with the checks that refuse an incomplete box, the slider's step and the
// rows it scrolls, selection with its command, and the hint command that receives the pointed item as a typed
// record.

#include <gtest/gtest.h>

#include "engine/gui/GuiTestSupport.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUISlayder.h"
#include "guiext/GUIComboBox.h"
#include "render/Texture.h"
#include "support/LogCapture.h"

using namespace guitest;
using namespace qorgame;

namespace
{

std::vector<int> g_hints;
void Hint(const SComboItem* item)
{
    g_hints.push_back(item != nullptr ? item->id : -1);
}

// A cell at (x, z) whose check box answers the pointer over a 20 x 20 square there.
std::string Cell(int x, int z)
{
    const std::string rect = R"(<TriggerMouse3D><Rect x=")" + std::to_string(x - 10) + R"(" y=")" +
                             std::to_string(z + 10) + R"(" w="20" h="20"/></TriggerMouse3D>)";
    return "<Element><Selected><BaseProperty>" + rect + "</BaseProperty></Selected><IconRow/></Element>";
}

std::string ComboXml(const std::string& property, const std::string& cells)
{
    return R"(<ComboBox Name="combo"><BaseProperty><Event><ESelectElement NameFunc="sel"/>
        <EShowHint NameFunc="hint"/></Event></BaseProperty><Property )" +
           property + R"(><EditFon/><Icon/>
        <ButtonExpand><BaseProperty><TriggerMouse3D><Rect x="190" y="210" w="20" h="20"/></TriggerMouse3D>
        </BaseProperty></ButtonExpand><ButtonCollaps/><Podlojka/><Slider/>)" +
           cells + "</Property></ComboBox>";
}

class GuiComboBox : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        g_hints.clear();
        CGlobalScriptSystemGetInstance()->AddRecordCommand(L"hint", Hint);
    }
    std::unique_ptr<CGUIComboBox> Load(const std::string& xml, bool expected = true)
    {
        document.Clear();
        document.Parse(xml.c_str());
        auto combo = std::make_unique<CGUIComboBox>();
        EXPECT_EQ(combo->Load(document.RootElement(), 0u, 0u), expected) << xml;
        return combo;
    }
    // Two rows of two cells.
    std::unique_ptr<CGUIComboBox> LoadGrid()
    {
        return Load(ComboXml(R"(CountRows="2" CountColumns="2" TextureVopros="q")",
                             Cell(0, 0) + Cell(50, 0) + Cell(0, -50) + Cell(50, -50)));
    }

    TiXmlDocument document;
    qorcore::CTexture textures[6];
};

TEST_F(GuiComboBox, SliderStepRowsAndSelection)
{
    auto combo = LoadGrid();
    ASSERT_EQ(combo->GetCountCells(), 4u);
    EXPECT_EQ(combo->GetChild(L"Selected_1_0"), combo->GetCellCheck(2));
    EXPECT_TRUE(combo->GetExpandButton()->GetVisible());
    EXPECT_FALSE(combo->GetBacking()->GetVisible());

    for (int i = 0; i < 4; ++i)
    {
        combo->AddRow(10 + i, &textures[i]);
    }
    combo->ExpandList(true);
    EXPECT_FALSE(combo->GetSlider()->GetEnable()) << "four items fit";
    EXPECT_TRUE(combo->GetBacking()->GetVisible());
    EXPECT_TRUE(combo->GetCellCheck(3)->GetVisible());
    combo->AddRow(14, &textures[4]);
    combo->ExpandList(true);
    EXPECT_TRUE(combo->GetSlider()->GetEnable());
    EXPECT_FLOAT_EQ(combo->GetSliderStep(), 60.0f) << "three rows of cells, two shown";

    // A cell beyond the shown items selects nothing; a cell with an item selects, closes and runs the command.
    combo->ExpandList(true);
    EXPECT_FALSE(combo->SelectElementAt(7));
    EXPECT_EQ(combo->GetSelectedElement(), 0);
    EXPECT_TRUE(combo->SelectElementAt(1));
    EXPECT_EQ(combo->GetSelectedElement(), 11);
    EXPECT_EQ(combo->GetSelectedTexture(), &textures[1]);
    EXPECT_EQ(TakeJournal(), "combo sel");
    EXPECT_FALSE(combo->GetBacking()->GetVisible());
    EXPECT_TRUE(combo->GetExpandButton()->GetVisible());
    // By id, without the command; an unknown id changes nothing.
    combo->SetSelectedElement(14);
    EXPECT_EQ(combo->GetSelectedElement(), 14);
    combo->SetSelectedElement(99);
    EXPECT_EQ(combo->GetSelectedElement(), 14);
    EXPECT_EQ(TakeJournal(), "");

    // Ten items in rows of two: three rows beyond the two shown, a step of 20 per row.
    for (int i = 5; i < 10; ++i)
    {
        combo->AddRow(10 + i, &textures[i % 6]);
    }
    combo->ExpandList(true);
    EXPECT_FLOAT_EQ(combo->GetSliderStep(), 20.0f);
    combo->GetSlider()->SetPointMin(0);
    combo->GetSlider()->SetPointMax(60);
    const struct
    {
        float value;
        int firstItem;
    } scrolls[] = {{31, 4}, {9, 0}, {10, 2}, {60, 6}};
    for (const auto& scroll : scrolls)
    {
        combo->GetSlider()->SetPoint(scroll.value);
        combo->Update(0.016f, nullptr);
        EXPECT_EQ(combo->GetFirstVisibleItem(), scroll.firstItem) << scroll.value;
    }

    combo->Clear();
    EXPECT_FALSE(combo->GetSlider()->GetEnable());
    EXPECT_EQ(combo->GetFirstVisibleItem(), 0);
}

TEST_F(GuiComboBox, HintCommandGetsTheItemRecord)
{
    objtest::CScriptedMouse mouse;
    auto combo = LoadGrid();
    for (int i = 0; i < 3; ++i)
    {
        combo->AddRow(20 + i, &textures[i]);
    }
    combo->ExpandList(true);
    mouse.position = Pixel(50, 0);
    combo->Update(0.016f, nullptr);
    EXPECT_EQ(g_hints, (std::vector<int>{21})) << "the second cell's item";
    g_hints.clear();
    // A cell without an item runs no hint.
    mouse.position = Pixel(50, -50);
    combo->Update(0.016f, nullptr);
    EXPECT_TRUE(g_hints.empty());
    // The same command reached as an object command gets nothing: the record form is typed.
    CGlobalScriptSystemGetInstance()->ExecuteCommand(L"hint", combo.get());
    CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(L"hint");
    EXPECT_TRUE(g_hints.empty());
    // Releasing the expand button opens the list.
    combo->ExpandList(false);
    mouse.position = Pixel(200, 200);
    mouse.frame = "1";
    combo->Update(0.016f, nullptr);
    mouse.frame = "4";
    combo->Update(0.016f, nullptr);
    EXPECT_TRUE(combo->GetBacking()->GetVisible());
}

TEST_F(GuiComboBox, IncompleteBoxesAreRefused)
{
    const struct Case
    {
        std::string xml;
        const char* message;
    } cases[] = {
        {R"(<ComboBox Name="c"><BaseProperty/></ComboBox>)", "No Tag Property."},
        {R"(<ComboBox Name="c"><Property/></ComboBox>)", "No Tag BaseProperty."},
        {ComboXml(R"(CountRows="1" CountColumns="0")", Cell(0, 0)), "CountRows and CountColumns must be at least 1."},
        {ComboXml(R"(CountRows="2" CountColumns="2")", Cell(0, 0) + Cell(50, 0) + Cell(0, -50)),
         "Need 4 cells with Selected and IconRow."},
        {ComboXml(R"(CountRows="1" CountColumns="1")", "<Element><IconRow/></Element>"),
         "Need 1 cells with Selected and IconRow."},
        {R"(<ComboBox Name="c"><BaseProperty/><Property CountRows="1" CountColumns="1"><ButtonExpand/>
            <ButtonCollaps/><Podlojka/><Element><Selected/><IconRow/></Element></Property></ComboBox>)",
         "No part Slider."},
    };
    for (const Case& c : cases)
    {
        qortest::LogCapture log;
        auto combo = Load(c.xml, false);
        EXPECT_NE(log.Text().find(c.message), std::string::npos) << c.message << "\n" << log.Text();
        // A refused box still updates and closes without touching what is missing.
        combo->ExpandList(false);
        combo->Update(0.016f, nullptr);
        EXPECT_FALSE(combo->SelectElementAt(0));
    }
}

} // namespace
