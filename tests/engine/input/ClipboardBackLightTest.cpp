#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "InputFixture.h"
#include "input/ClipboardWinClassic.h"
#include "input/DeviceBackLightWinClassic.h"

using namespace qorcore;

namespace
{
class ClipboardAndBackLight : public inputtest::InputTest
{
protected:
    void TearDown() override
    {
        GlobalClipboardDestroy();
        GlobalDeviceBackLightDestroy();
        InputTest::TearDown();
    }
};

// A keeper that counts its requests to keep the display lit.
class CountingBackLight : public CBaseDeviceBackLight
{
public:
    CountingBackLight() { m_pTimer = new CTimerWinClassic(); }
    ~CountingBackLight() override { delete m_pTimer; }
    int requests = 0;

protected:
    void SetDeviceBackLightOn() override { ++requests; }
};
} // namespace

TEST_F(ClipboardAndBackLight, StoredTextAndTheSystemClipboard)
{
    CBaseClipboard base;
    CDataClipboard data;
    base.SetText(L"copied");
    base.GetData(data);
    EXPECT_TRUE(data.IsText());
    EXPECT_EQ(data.GetSizeText(), 6u);
    EXPECT_STREQ(data.GetText(), L"copied");
    base.SetText(nullptr);
    base.GetData(data);
    EXPECT_FALSE(data.IsText());
    base.SetText(L"x");
    base.Clear();
    base.GetData(data);
    EXPECT_STREQ(data.GetText(), L"");

    // The system clipboard's text replaces what was copied inside the game, or leaves nothing.
    struct Case
    {
        bool opens;
        bool hasText;
        const char* system;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {true, true,
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         L"Gr\xFC\xDF"
         L"e \x20AC"},
        {true, false, "", L""},
        {false, true, "ignored", L""},
    };
    CBaseClipboard* clipboard = CGlobalClipboardGetInstance();
    EXPECT_EQ(clipboard, CGlobalClipboardGetInstance2());
    for (const Case& c : cases)
    {
        input.clipboardOpens = c.opens;
        input.clipboardHasText = c.hasText;
        input.clipboardText = c.system;
        clipboard->SetText(L"copied in the game");
        clipboard->GetData(data);
        EXPECT_STREQ(data.GetText(), c.expected);
        EXPECT_EQ(data.GetSizeText(), std::wcslen(c.expected));
    }
}

TEST_F(ClipboardAndBackLight, TheDisplayStaysLitForTheLightTimeAfterInput)
{
    CountingBackLight light;
    EXPECT_FLOAT_EQ(light.GetDefTimeLight(), 20.0f);
    light.SetDefTimeLight(-1.0f);
    EXPECT_FLOAT_EQ(light.GetDefTimeLight(), 20.0f);
    light.On();
    std::string lit;
    for (int i = 0; i < 6; ++i)
    {
        Advance(5.0);
        light.Update();
        lit += light.requests > static_cast<int>(lit.size()) ? 'L' : '.';
    }
    EXPECT_EQ(lit, "LLLL.."); // 5, 10, 15, 20 s after the input: lit; 25 and 30 s: not
    light.On();
    Advance(1.0);
    light.Update();
    EXPECT_EQ(light.requests, 5);
    light.SetDefTimeLight(0.0f);
    Advance(0.5);
    light.Update();
    EXPECT_EQ(light.requests, 5);

    CDeviceBackLightWinClassic* shared = CGlobalDeviceBackLightGetInstance2();
    EXPECT_EQ(static_cast<CBaseDeviceBackLight*>(shared), CGlobalDeviceBackLightGetInstance());
    EXPECT_FLOAT_EQ(shared->GetDefTimeLight(), 20.0f);
    shared->On();
    shared->Update(); // the desktop's request does nothing
}
