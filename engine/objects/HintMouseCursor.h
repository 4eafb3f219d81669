#pragma once
// The hint cursor: short hint texts beside the pointer or at a scene point, with an opening and a closing fade of
// alpha and scale, in one of the styles read from the "HintCursor" elements of the cursors file. At most one text
// shows, with one more queued; a text must be set again every frame to stay (a frame without one starts the closing
// fade). The mouse cursor owns it, places it (UpdatePosition), advances it (Update) and draws it (Render).
//
// A style: "Name" (required), "fPerenos", "PerenosString", "MaxLenght" (negative is 400), a "Font" child
// (required), a "Text" child (colours and effect), "Otstup" (margins Left, Top, Right, Bottom at the reference
// interface size) and "Move" with "Beg" (Time, AlphaBeg, ScaleBeg, AlphaEnd, ScaleEnd) and "End" (Time, AlphaEnd,
// ScaleEnd) and "Podlogka" (a balloon template: the text is then laid out and drawn in the balloon, else plainly in
// the style's font). Not copyable: each hint cursor frees its own styles. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/QorMath.h"
#include "core/Rect2.h"
#include "font/Font.h"
#include "objects/HintCursorLink.h"

class TiXmlElement;

namespace qorgame
{

class CHintMouseCursor
{
public:
    // Hidden (0), opening (1), shown (3), closing (-1).
    static constexpr int32_t kHidden = 0;
    static constexpr int32_t kOpening = 1;
    static constexpr int32_t kShown = 3;
    static constexpr int32_t kClosing = -1;

    struct SHintCursor
    {
        qorcore::CFont m_Font;
        SHintTextStyle m_TextStyle;
        std::unique_ptr<CHintBalloon> m_Balloon;
        std::wstring m_Text;
        std::wstring m_Name;
        qormath::Mat4<float> m_Transform;
        qormath::Rect2<float> m_Margins;
        qormath::Rect2<float> m_TextRect;
        float m_BegTime = 0.0f, m_BegAlphaBeg = -1.0f, m_BegScaleBeg = -1.0f, m_BegAlphaEnd = -1.0f,
              m_BegScaleEnd = -1.0f;
        float m_EndTime = 0.0f, m_EndAlphaEnd = -1.0f, m_EndScaleEnd = -1.0f;
        float m_AlphaFrom = 1.0f, m_AlphaTo = 1.0f, m_ScaleFrom = 1.0f, m_ScaleTo = 1.0f;
        float m_Alpha = 1.0f, m_Scale = 1.0f;
        float m_TimeLeft = 0.0f;
        int32_t m_State = kHidden;
        bool m_FollowCursor = true;
        int32_t m_Perenos = 0;
        std::wstring m_PerenosString;
        int32_t m_MaxLength = 400;
        bool m_WaitPosition = false;

        SHintCursor() { m_Transform.Identity(); }
    };

    CHintMouseCursor() = default;
    CHintMouseCursor(const CHintMouseCursor&) = delete;
    CHintMouseCursor& operator=(const CHintMouseCursor&) = delete;
    ~CHintMouseCursor();

    // One style per "HintCursor" child, in order; a style that fails is logged and dropped. False only for null.
    bool Load(TiXmlElement* root);
    // The checks (known style, non-empty text), then the text beside the pointer or at a 3D point (its y unused;
    // h and v are the orientation flags of a balloon, kept with a queued text).
    void SetText(const wchar_t* name, const wchar_t* text);
    void SetText(int32_t index, const wchar_t* text);
    void SetText(const qormath::Vec3<float>& point, const wchar_t* name, const wchar_t* text, uint32_t h, uint32_t v);
    void SetText(const qormath::Vec3<float>& point, int32_t index, const wchar_t* text, uint32_t h, uint32_t v);
    // Fades and switches to a queued text; 0.
    int32_t Update(float dt);
    // Places the shown style beside the cursor position (display-mode pixels), flipping at the screen's edges.
    void UpdatePosition(const qormath::Vec2<float>& cursor);
    // Draws the shown text; closes a hint whose text was not set since the last Render.
    void Render();
    // Hides at once.
    void Clear();
    void Release();

    // What the mouse cursor and tests read.
    bool IsShowHint() const { return m_Current >= 0; }
    int32_t GetCurrent() const { return m_Current; }
    int32_t GetNext() const { return m_Next; }
    const std::wstring& GetNextText() const { return m_NextText; }
    int32_t GetCountHints() const { return static_cast<int32_t>(m_Hints.size()); }
    const SHintCursor* GetHint(int32_t index) const;

protected:
    // Index of the first style named exactly so; -1 when none.
    int32_t FindHint(const wchar_t* name) const;
    void SetTextEx(int32_t index, const wchar_t* text);
    void SetTextEx(const qormath::Vec3<float>& point, int32_t index, const wchar_t* text, uint32_t h, uint32_t v);

private:
    std::unique_ptr<SHintCursor> LoadStyle(TiXmlElement* element);
    void Show(SHintCursor& style, const std::wstring& text);
    void ShowAt(SHintCursor& style, const qormath::Vec3<float>& point, const std::wstring& text, uint32_t h,
                uint32_t v);
    void ShowText(SHintCursor& style, const std::wstring& text);
    void Open(SHintCursor& style);
    void Again(SHintCursor& style);
    void Close(SHintCursor& style);
    void ResetStyle(SHintCursor& style);
    void Place(SHintCursor& style, const qormath::Vec2<float>& cursor);
    void Apply(SHintCursor& style);

    std::vector<std::unique_ptr<SHintCursor>> m_Hints;
    int32_t m_Current = -1;
    int32_t m_Next = -1;
    std::wstring m_NextText;
    bool m_TextSetThisFrame = false;
    qormath::Vec3<float> m_NextPoint;
    bool m_NextAtPoint = false;
    uint32_t m_NextOrientH = 0;
    uint32_t m_NextOrientV = 0;
    // The last position the mouse cursor gave, for placing a style that opens between two placements.
    qormath::Vec2<float> m_LastCursor;
};

} // namespace qorgame
