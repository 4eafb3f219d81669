#pragma once
// Shared pieces of the GUI tests: a journal that sounds, commands and callbacks write into, a widget that builds
// its children from "Child" elements (as a form does from its components) and answers keyboard bits the test sets,
// and the render-system fixture of the object tests with the journal's commands registered.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/ObjectMeshSupport.h"
#include "engine/objects/ScriptedMouse.h"
#include "gui/GUIBaseObject.h"
#include "input/BaseInputGamepad.h"
#include "objects/ObjectSound.h"
#include "objects/ScriptFunctions.h"
#include "xml/XmlNodeAccess.h"
#include "engine/font/FontFixture.h"
#include "font/BaseFontManager.h"
#include "gui/GUILabel.h"
#include "support/TempDir.h"
#include "text/TextManager.h"
#include <cstdio>

namespace guitest
{

using qorgame::CBaseObject;
using qorgame::CGUIBaseObject;
using qorgame::CMouseCursor;
using qorgame::Vec3f;

inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

inline std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

inline std::string NameOf(const void* object)
{
    if (object == nullptr)
    {
        return "null";
    }
    const wchar_t* name = const_cast<CBaseObject*>(static_cast<const CBaseObject*>(object))->GetName();
    return Narrow(name != nullptr ? name : L"");
}

// The journal since the last call, joined with ", ".
inline std::string TakeJournal()
{
    std::string out;
    for (const std::string& line : Journal())
    {
        out += (out.empty() ? "" : ", ") + line;
    }
    Journal().clear();
    return out;
}

// Commands named after the event write "<widget> <event>"; callbacks write "<widget> cb <event>".
constexpr const char* kEventWords[qorgame::GUI_EVENT_COUNT] = {"move",     "click",   "up",      "pressed", "time",
                                                               "dbclick",  "outside", "nofocus", "sel",     "del",
                                                               "disabled", "rup",     "check"};

template <int N> void Command(void* object)
{
    Journal().push_back(NameOf(object) + " " + kEventWords[N]);
}

template <int N> void Callback(const CBaseObject* object, const CMouseCursor*)
{
    Journal().push_back(NameOf(object) + " cb " + kEventWords[N]);
}

inline void DeleteCommand(void* object, int n)
{
    Journal().push_back(NameOf(object) + " delete " + std::to_string(n));
}

template <int... N> void RegisterCommands(std::integer_sequence<int, N...>)
{
    qorgame::CScriptFunctions* registry = qorgame::CGlobalScriptSystemGetInstance();
    (registry->AddCommand(
         std::wstring(kEventWords[N], kEventWords[N] + std::char_traits<char>::length(kEventWords[N])).c_str(),
         Command<N>),
     ...);
    registry->AddCommand(L"delete", DeleteCommand);
}

template <int... N> void AttachCallbacks(CGUIBaseObject& widget, std::integer_sequence<int, N...>)
{
    ((widget.m_Events[N] += Callback<N>), ...);
}

class CRecordingSound : public qorgame::CObjectSoundPlayer
{
public:
    CRecordingSound() { qorgame::SetObjectSoundPlayer(this); }
    ~CRecordingSound() override { qorgame::SetObjectSoundPlayer(nullptr); }
    void Play(const std::wstring& name) override { Journal().push_back("sound " + Narrow(name)); }
    void Stop(const std::wstring& name) override { Journal().push_back("stop " + Narrow(name)); }
};

// A widget whose "Child" elements become children (loaded with this widget's default names, before its own
// properties, as a form loads its components), with the keyboard bits the test sets and its protected parts open.
class CTestWidget : public CGUIBaseObject
{
public:
    explicit CTestWidget(CGUIBaseObject* parent = nullptr) : CGUIBaseObject(parent) { ++alive; }
    CTestWidget(const CTestWidget& other) : CGUIBaseObject(other) { ++alive; }
    ~CTestWidget() override { --alive; }

    using CGUIBaseObject::GetAABBoxPr;
    using CGUIBaseObject::GetRect2DPr;
    using CGUIBaseObject::KorectOpornPoint;
    using CGUIBaseObject::Load;

    int32_t HandleKeyboard() override { return keyboard; }

    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override
    {
        if (element != nullptr)
        {
            for (TiXmlElement* c = FirstChildElementUpper(element, "Child"); c != nullptr;
                 c = NextSiblingElementUpper(c, "Child"))
            {
                auto child = std::make_unique<CTestWidget>(this);
                child->Load(c, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(), m_sDefaultKeyText.c_str(),
                            flags);
                AddChild(std::move(child));
            }
        }
        return CGUIBaseObject::LoadProperty(element, root, flags);
    }

    CTestWidget* Find(const wchar_t* name)
    {
        if (std::wstring(GetName()) == name)
        {
            return this;
        }
        for (size_t i = 0; i < GetCountChildren(); ++i)
        {
            if (CTestWidget* found = static_cast<CTestWidget*>(GetChildAt(i))->Find(name))
            {
                return found;
            }
        }
        return nullptr;
    }

    int32_t keyboard = 0;
    static inline int alive = 0;
};

// The object tests' render system, 1500 x 900 pixels over a 1000 x 750 layout, with the journal's commands.
class GuiTest : public objtest::ObjectMeshTest
{
protected:
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        Journal().clear();
        RegisterCommands(std::make_integer_sequence<int, qorgame::GUI_EVENT_COUNT>());
        qorcore::CGlobalGamepadGetInstance()->Init(1);
    }
    void TearDown() override
    {
        qorgame::GlobalScriptSystemDestroy();
        qorcore::GlobalGamepadDestroy();
        ObjectMeshTest::TearDown();
    }

    // The pixel under a point of the interface plane.
    Vec3f Pixel(float x, float z) { return Vec3f(rs->Convert3DToX2D(x, 0), rs->Convert3DToY2D(z, 0), 0.0f); }

    std::unique_ptr<CTestWidget> LoadTree(const char* xml, uint32_t flags = 0)
    {
        document = std::make_unique<TiXmlDocument>();
        document->Parse(xml);
        EXPECT_FALSE(document->Error()) << xml;
        auto root = std::make_unique<CTestWidget>();
        EXPECT_TRUE(root->Load(document->RootElement(), flags));
        return root;
    }

    std::unique_ptr<TiXmlDocument> document;
};

// Text drawing: the recorder below, the font "Mono" (every character 8 units wide) and a text group "menu".
// The recording render system of the object tests, which also notes each text it is asked to draw.
class CTextRecorder : public objtest::CRecordingObjectRenderSystem
{
public:
    using CRecordingObjectRenderSystem::RenderText;
    bool RenderText(qorcore::CFont&, int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                    const std::wstring& text, bool erase, uint32_t color, uint32_t effect, uint32_t effectColor,
                    uint32_t flags, float alpha) override
    {
        char line[160];
        std::snprintf(line, sizeof(line), "text %d %d %g..%g '%s' %08x %u %08x %u %g", renderType, coordType,
                      static_cast<double>(rect.left), static_cast<double>(rect.right), Narrow(text).c_str(), color,
                      effect, effectColor, flags, static_cast<double>(alpha));
        journal.push_back(line);
        return true;
    }
    bool SetTransform2DWorld2D(const qormath::Mat4<float>*, bool) override
    {
        journal.push_back("2D");
        return true;
    }
    bool RenderRect(int32_t, int32_t, const qormath::Rect2<float>&, bool, bool) override
    {
        journal.push_back("rect");
        return true;
    }
};

class GuiTextTest : public GuiTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CTextRecorder>();
    }
    void SetUp() override
    {
        GuiTest::SetUp();
        // "Mono": every character 8 units wide.
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/mono.xml",
                                            fonttest::MetricXml(fonttest::FixedWidthFont(L"abcdefghij 0123456789."))));
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/mono.tga", fonttest::Tga(64, 64)));
        ASSERT_TRUE(rs->GetFontManager()->AddResourceFont(L"", L"mono.tga", L"mono.xml", L"en", 1.0f, 0));
        TiXmlDocument texts;
        texts.Parse(R"(<texts><group Name="menu"><phrase Name="start" text="Start"/></group>
            <phrase Name="start" text="default start"/></texts>)");
        qorgame::CGlobalTextManagerGetInstance()->Load(texts.RootElement());
    }
    void TearDown() override
    {
        qorgame::GlobalTextManagerDestroy();
        GuiTest::TearDown();
    }
    std::unique_ptr<qorgame::CGUILabel> Label(const std::string& xml, const wchar_t* keyText = L"")
    {
        documents.push_back(std::make_unique<TiXmlDocument>());
        documents.back()->Parse(xml.c_str());
        auto label = std::make_unique<qorgame::CGUILabel>();
        EXPECT_TRUE(label->Load(documents.back()->RootElement(), L"", L"", keyText, 0)) << xml;
        return label;
    }
    std::vector<std::unique_ptr<TiXmlDocument>> documents;
};

} // namespace guitest
