#pragma once
// Pieces of the tests of the text widgets (edit box, memo, list box, message box): a keyboard whose key states and
// typed characters the test writes frame by frame, a clipboard holding a test text, both installed as the GUI's
// for the life of the object, and a recording render system that also knows the caret's render setting and vertex
// declaration and notes the depth switches and caret draws.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/GUIInput.h"

namespace guitest
{

class CScriptedKeyboard : public qorcore::CBaseInputKeyboard
{
public:
    CScriptedKeyboard() { qorgame::SetGuiKeyboard(this); }
    ~CScriptedKeyboard() override { qorgame::SetGuiKeyboard(nullptr); }

    // The keys of one frame: each key with the states that hold for it.
    void Frame(std::map<unsigned char, std::set<int>> states) { keys = std::move(states); }
    void Type(const std::wstring& text) { chars.insert(chars.end(), text.begin(), text.end()); }

    bool IsVKey(unsigned char key, int state) override
    {
        auto found = keys.find(key);
        return found != keys.end() && found->second.count(state) != 0;
    }
    bool IsAnyVKeys() override
    {
        for (const auto& key : keys)
        {
            if (key.second.count(1) || key.second.count(2) || key.second.count(3))
            {
                return true;
            }
        }
        return false;
    }
    int GetCountVKeyDown() override { return Count(1); }
    int GetCountVKeyPressed() override { return Count(2); }
    wchar_t GetChar() override
    {
        if (chars.empty())
        {
            return 0;
        }
        const wchar_t c = chars.front();
        chars.pop_front();
        return c;
    }
    void EnableInputChar() override
    {
        chars.clear();
        ++enables;
    }

    std::map<unsigned char, std::set<int>> keys;
    std::deque<wchar_t> chars;
    int enables = 0;

private:
    int Count(int state)
    {
        int n = 0;
        for (const auto& key : keys)
        {
            n += key.second.count(state) != 0 ? 1 : 0;
        }
        return n;
    }
};

class CTestClipboard : public qorcore::CBaseClipboard
{
public:
    CTestClipboard() { qorgame::SetGuiClipboard(this); }
    ~CTestClipboard() override { qorgame::SetGuiClipboard(nullptr); }
};

class CWidgetRecorder : public CTextRecorder
{
public:
    int32_t GetRenderSettingsID(const std::wstring& name) override
    {
        if (name == L"MT_DIFFUSE_ALPHA_3D_C" && !noCaretSettings)
        {
            return 41;
        }
        if (name == L"MT_MISLYA")
        {
            return 42;
        }
        return CTextRecorder::GetRenderSettingsID(name);
    }
    int32_t GetDeclarationID(const std::wstring& name) override
    {
        if (name == L"XYZDiffuse")
        {
            return 7;
        }
        if (name == L"XYZTex1")
        {
            return 8;
        }
        return CTextRecorder::GetDeclarationID(name);
    }
    void SetGlobalZEnable(bool value, bool push) override
    {
        journal.push_back(std::string("z ") + (value ? "on" : "off") + (push ? " push" : ""));
    }
    bool PopGlobalZEnable() override
    {
        journal.push_back("z pop");
        return true;
    }
    bool BindDeclaration(int32_t id) override
    {
        journal.push_back("declaration " + std::to_string(id));
        return !failDeclaration;
    }
    bool SetVertexBuffer(uint32_t stream, const qorcore::CVertexBuffer&, uint32_t) override
    {
        journal.push_back("buffer " + std::to_string(stream));
        return true;
    }
    bool DrawPrimitive(ED3D_PRIMITIVETYPE type, uint32_t first, uint32_t count) override
    {
        journal.push_back("draw " + std::to_string(type) + " " + std::to_string(first) + " " + std::to_string(count));
        return true;
    }

    using CTextRecorder::RenderText;
    bool RenderText(qorcore::CFont&, int32_t, int32_t, const qormath::Rect2<float>& rect, const std::wstring& text,
                    const qormath::Rect2<float>& clip, uint32_t, uint32_t, uint32_t, uint32_t flags, float) override
    {
        journal.push_back("clipped '" + Narrow(text) + "' top " + objtest::Num(rect.top) + " clip " +
                          objtest::Num(clip.top) + ".." + objtest::Num(clip.bottom) + " flags " +
                          std::to_string(flags));
        return true;
    }

    bool failDeclaration = false;
    bool noCaretSettings = false;
};

// The text fixture with the widget recorder, a scripted keyboard, clipboard and mouse.
class GuiWidgetTest : public GuiTextTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CWidgetRecorder>();
    }
    CWidgetRecorder& Widgets() { return static_cast<CWidgetRecorder&>(*rs); }

    // One frame of the form: the keys and typed text, then the update.
    void Frame(CGUIBaseObject& root, std::map<unsigned char, std::set<int>> keys = {}, const std::wstring& typed = L"",
               float dt = 0.016f)
    {
        keyboard.Frame(std::move(keys));
        keyboard.Type(typed);
        root.Update(dt, nullptr);
    }

    CScriptedKeyboard keyboard;
    CTestClipboard clipboard;
    objtest::CScriptedMouse mouse;
};

} // namespace guitest
