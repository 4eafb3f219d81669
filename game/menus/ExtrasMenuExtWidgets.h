#pragma once
// The extras window's widget steps shared by its source files: show or hide, a label's text, a page's picture by
// its 1-based index and a number put into a text. Main thread only.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/GUIButton.h"
#include "interface/OkNoticeWindow.h"

namespace qorgame::extraswidgets
{

inline void Visible(CBaseObject* widget, bool visible)
{
    if (widget != nullptr)
    {
        widget->SetVisible(visible);
    }
}

// A label's text or a button's caption.
inline void LabelText(CGUIBaseObject* widget, const std::wstring& text)
{
    if (auto* button = dynamic_cast<CGUIButton*>(widget))
    {
        button->SetText(text.c_str());
        return;
    }
    SetWindowLabelText(widget, text.c_str());
}

// The picture of a 1-based index; null for an index outside the page's pictures (the bonus scenes write some of
// the indices).
inline CGUIBaseObject* PictureAt(const std::vector<CGUIBaseObject*>& pictures, int32_t index)
{
    if (index < 1 || index > static_cast<int32_t>(pictures.size()))
    {
        return nullptr;
    }
    return pictures[static_cast<size_t>(index - 1)];
}

inline std::wstring Format(const wchar_t* format, int32_t value)
{
    wchar_t text[64];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), format, value);
    return text;
}

} // namespace qorgame::extraswidgets
