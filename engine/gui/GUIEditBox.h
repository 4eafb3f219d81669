#pragma once
// The single-line text entry: a background widget with its own font, three text styles (Default while enabled,
// Disable, Focus while focused) whose Default rectangle is the text area, a blinking caret drawn as a coloured quad
// and a keyboard editor. Every typed, pasted or set character passes a chain of filters: the font's glyph, the
// maximum length, the allowed or forbidden characters, the width of the text area and, in file-name mode, the
// rule that the text stays a safe file name (checked by its characters; no file is ever touched). The caret moves
// with Left, Right, Home, End and a click into the text; Backspace and Delete remove; Shift+Insert pastes the
// clipboard's first line. A password mode shows one replacement character per character. The box edits only
// while focused; Return and Escape drop the focus. Five commands tell the game about keys, Return and focus.
// Keyboard and clipboard come from GetGuiKeyboard / GetGuiClipboard. Main thread only.

#include <cstdint>
#include <string>

#include "font/Font.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUIMoveCursor.h"
#include "gui/InitInfoText.h"
#include "render/VertexBuffer.h"

namespace qorcore
{
class CBaseRenderSystem;
}

namespace qorgame
{

// The longest name file-name mode lets a box hold.
constexpr size_t kMaxFileSystemName = 128;

// Whether the text may be the name of a file in one folder: not empty, at most kMaxFileSystemName characters, no
// separator, control character or any of <>:"|?*, not "." or "..", no leading dot or space. With complete false a
// trailing dot or space is accepted (a name being typed), with true it is refused.
bool IsFileSystemName(const std::wstring& name, bool complete);

class CGUIEditBox : public CGUIBackground
{
public:
    static constexpr uint32_t kCaretBytes = 112;

    CGUIEditBox();
    explicit CGUIEditBox(CGUIBaseObject* parent);
    // Every field; the font becomes a copy of the source's, the caret buffer a separate copy.
    CGUIEditBox(const CGUIEditBox& other);
    CGUIEditBox& operator=(const CGUIEditBox& other);
    ~CGUIEditBox() override;

    // The real text in password mode, else the display text.
    virtual std::wstring GetText();
    // Password mode: the text unfiltered, the display one password character each. Otherwise every character
    // through AddChar. Then the caret to the end and the text cut to the rectangle.
    virtual bool SetText(const wchar_t* text);
    virtual int32_t GetTextLength();
    virtual void SetMaxInputChar(int32_t count);
    virtual void SetEnableSymbol(const wchar_t* symbols);
    virtual std::wstring GetEnableSymbol();
    virtual void SetDisableSymbol(const wchar_t* symbols);
    virtual std::wstring GetDisableSymbol();
    // Switches file-name mode; touches no file.
    virtual void SetEnabledOnlySymbolFileSystem(bool on);
    virtual bool GetEnabledOnlySymbolFileSystem();
    // Runs the enter command.
    virtual void OnEnter();
    // The return-pressed flag, cleared by the call. Nothing sets it: always false.
    bool GetWasReturnPressed();

    virtual bool SetFont(const qorcore::CFont& font);
    // Style 0 Default, 3 Disable, 4 Focus; other selectors change nothing (true all the same).
    virtual bool SetEffectText(ETypeText state, uint32_t value);
    virtual bool SetColorText(ETypeText state, uint32_t value);
    virtual bool SetColorEffectText(ETypeText state, uint32_t value);
    virtual bool SetOrientationText(ETypeText state, uint32_t value);
    virtual bool SetEraseRect(ETypeText state, bool value);
    virtual uint32_t GetEffectText(ETypeText state);
    virtual uint32_t GetColorText(ETypeText state);
    virtual uint32_t GetColorEffectText(ETypeText state);
    virtual uint32_t GetOrientationText(ETypeText state);
    virtual bool GetEraseRect(ETypeText state);
    // The Default rectangle in the coordinate kind and transform mode.
    virtual qormath::Rect2<float> GetTextRect(int32_t coordType, int32_t mode);

    void SetEnable(bool enable) override;
    void SetFocusPr(bool focus) override;
    void SetAlpha(float alpha) override;
    using CGUIBackground::Load;
    // The file's first "EditBox" element; false, with "No load xml file %ls", when the file does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    bool ReInit() override;
    void ReLoadTexts() override;
    bool Release(int32_t mode) override;
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;

    int32_t GetCursor() const { return m_iCursor; }
    qorcore::CFont& GetFont() { return m_Font; }
    bool GetPasswordMode() const { return m_bPassword; }
    // The display text: the password characters in password mode.
    const std::wstring& GetDisplayText() const { return m_sText; }
    // The colour of the caret's current blink phase (true: the disable colour).
    bool GetBlinkPhase() const { return m_bBlinkPhase; }
    float GetBlinkTime() const { return m_fBlinkTime; }
    float GetTimeEnable() const { return m_fTimeEnable; }
    float GetTimeDisable() const { return m_fTimeDisable; }
    const float* GetCaretVertices() const { return m_Vertices; }
    const std::wstring& GetCommandName(int index) const { return m_sEditCommands[index]; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIBackground::LoadProperty;
    void KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent) override;
    using CGUIBackground::KorectOpornPoint;
    int32_t HandleKeyboard() override;

    virtual void MoveCursor(MOVE_CURSOR move);
    virtual void DeleteChar(bool back);
    virtual void AddChar(wchar_t c);
    // The width test: the text with c appended still fits the Default rectangle.
    virtual bool IsAddChar(wchar_t c);
    // Caret geometry when asked for, blink and colour; the quad into the caret buffer.
    virtual void UpdateCursor(float dt);
    // The caret's place for the text and cursor (through SetCaretQuad).
    virtual void PlaceCaret();
    // The caret quad about the caret point (x, z).
    void SetCaretQuad(float x, float z);
    // The frame's typed characters and editing keys; true when a character was offered or a deletion key acted.
    virtual bool UpdateEdit(float dt);
    // Cuts the text from its end until it fits the Default rectangle.
    virtual void CorectText();
    virtual void InsertTextFromClipboard();

    // The edit box's own release, shared with the assignment.
    void ReleaseEdit();
    SInitInfoText* Style(ETypeText state);
    bool BindTransform(qorcore::CBaseRenderSystem* renderSystem);
    float TextWidth(const std::wstring& text);
    float CharWidth(wchar_t c);
    float Interval(wchar_t a, wchar_t b);
    void RunEditCommand(int index);
    // Draws the caret quad; false for a refused render state.
    bool RenderCaret(qorcore::CBaseRenderSystem* renderSystem, bool switchDepth);

    enum : int
    {
        CMD_KEY_DOWN = 0,
        CMD_KEY_UP = 1,
        CMD_ENTER = 2,
        CMD_GET_FOCUS = 3,
        CMD_LOST_FOCUS = 4,
        CMD_COUNT = 5,
    };

    qorcore::CFont m_Font;
    SInitInfoText m_StyleDefault;
    SInitInfoText m_StyleDisable;
    SInitInfoText m_StyleFocus;
    bool m_bPassword = false;
    wchar_t m_cPassword = L'*';
    std::wstring m_sRealText;
    std::wstring m_sText;
    std::wstring m_sEnableSymbols;
    std::wstring m_sDisableSymbols;
    bool m_bOnlyFileSystem = false;
    qormath::Rect2<float> m_CaretRect;
    uint32_t m_dwColorEnable = 0xFFFFFFFF;
    uint32_t m_dwColorDisable = 0xFF000000;
    float m_fTimeEnable = 0.1f;
    float m_fTimeDisable = 0.1f;
    float m_Vertices[4 * 7] = {};
    qorcore::CVertexBuffer m_CaretBuffer;
    int32_t m_iCursor = 0;
    bool m_bUpdateCaret = true;
    float m_fBlinkTime = 0.0f;
    bool m_bBlinkPhase = true;
    int32_t m_iRenderSettings = -1;
    int32_t m_iDeclaration = -1;
    int32_t m_iMaxChar = -1;
    std::wstring m_sEditCommands[CMD_COUNT];
    bool m_bKeyDown = false;
    bool m_bFocusSeen = false;
    bool m_bReturnPressed = false;
};

} // namespace qorgame
