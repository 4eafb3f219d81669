// Word splitting, line wrapping and scale fitting of the font handle. Latin-script text breaks at spaces, keeps
// punctuation with its word and numbers with their separators together; Chinese and Japanese text breaks between
// ideographs and before the listed katakana and opening brackets, never before closing punctuation. Every width
// is measured through the handle's manager in the render space and unit kind of the caller.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>
#include <vector>

#include "font/BaseFontManager.h"
#include "font/Font.h"

namespace qorcore
{

namespace
{

using Slovo = std::shared_ptr<SFontSlovo>;

// Scale steps never run away: a hostile maximum or minimum scale cannot make a loop endless.
constexpr int kMaxScaleSteps = 4000;

bool IsWrapSpace(wchar_t c)
{
    return c == 32 || c == 5760 || (c >= 8192 && c <= 8202) || c == 8239 || c == 8287 || c == 12288;
}

bool IsClosing(wchar_t c)
{
    switch (c)
    {
        case L',':
        case L'.':
        case L'!':
        case L'?':
        case L':':
        case L';':
        case L'-':
        case 0x00AD:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2026:
        case 0x3001:
        case 0x3002:
        case 0x300D:
        case 0xFF01:
        case 0xFF0C:
        case 0xFF0D:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF63:
            return true;
        default:
            return false;
    }
}

bool IsBreakBefore(wchar_t c)
{
    static const wchar_t katakana[] = {0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
                                       0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,
                                       0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB,
                                       0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30EA, 0x30EB,
                                       0x30EC, 0x30ED, 0x30EF, 0x30F0, 0x30F1, 0x30F2, 0x30F3};
    return c == 0x300C || c == 0xFF62 || std::find(std::begin(katakana), std::end(katakana), c) != std::end(katakana);
}

bool IsDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= 0xFF10 && c <= 0xFF19);
}

bool IsNumberSeparator(wchar_t c)
{
    return c == L',' || c == L'.' || c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E;
}

bool IsIdeograph(wchar_t c)
{
    return c >= 0x2E80 && c <= 0x9FFF;
}

bool IsSentenceEnd(wchar_t c)
{
    switch (c)
    {
        case L'.':
        case L'!':
        case L'?':
        case L';':
        case L':':
        case 0x2026:
        case 0xFF1F:
        case 0xFF01:
        case 0xFF0E:
        case 0x3002:
            return true;
        default:
            return false;
    }
}

bool IsWordType(int32_t type)
{
    return type == SFontSlovo::WORD || type == SFontSlovo::WORD_CLOSING;
}

Slovo Make(const std::wstring& text, int32_t type, float width = 0.0f)
{
    auto slovo = std::make_shared<SFontSlovo>();
    slovo->m_sText = text;
    slovo->m_iType = type;
    slovo->m_fWidth = width;
    return slovo;
}

// How many times `size` fits into `room` at scale s: a scale that makes the size fit; unbounded for no size.
float FitScale(float room, float scale, float size)
{
    return size > 0.0f ? room * scale / size : FLT_MAX;
}

float Ratio(float room, float size)
{
    return size > 0.0f ? room / size : FLT_MAX;
}

// The scale may still go down: above the minimum when it is above 0, above 0.1 when it is 0, never when negative.
bool CanShrink(float scale, float minScale)
{
    if (minScale > 0.0f)
    {
        return scale > minScale;
    }
    return minScale == 0.0f && scale > 0.1f;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Splitting

std::list<std::shared_ptr<SFontSlovo>> CFont::FindSlovaPr(const std::wstring& text, int32_t renderType, int32_t units)
{
    std::list<Slovo> list;
    Slovo current = Make(L"", SFontSlovo::NEW);
    const auto finish = [&]()
    {
        if (current->m_iType != SFontSlovo::NEW)
        {
            float height = 0.0f;
            GetTextLength(renderType, units, current->m_sText, current->m_fWidth, height);
            list.push_back(current);
        }
        current = Make(L"", SFontSlovo::NEW);
    };
    const auto word = [&](wchar_t c)
    {
        if (current->m_iType == SFontSlovo::WORD_CLOSING)
        {
            const std::wstring& t = current->m_sText;
            const bool number =
                IsDigit(c) && t.size() > 2 && IsNumberSeparator(t[t.size() - 1]) && IsDigit(t[t.size() - 2]);
            if (!number)
            {
                finish();
            }
        }
        else if (current->m_iType != SFontSlovo::WORD && current->m_iType != SFontSlovo::NEW)
        {
            finish();
        }
        current->m_iType = SFontSlovo::WORD;
        current->m_sText.push_back(c);
    };

    for (wchar_t c : text)
    {
        if (IsBreakBefore(c) && !list.empty() && list.back()->m_iType != SFontSlovo::LINE_FEED &&
            list.back()->m_iType != SFontSlovo::SOFT_BREAK)
        {
            finish();
            list.push_back(Make(L"\n", SFontSlovo::SOFT_BREAK));
            word(c);
            continue;
        }
        if (c == L'\n')
        {
            finish();
            list.push_back(Make(L"\n", SFontSlovo::LINE_FEED));
        }
        else if (c == 0x00AD)
        {
            // The soft hyphen itself is never printed.
            finish();
            list.push_back(Make(L"\n", SFontSlovo::SOFT_BREAK));
        }
        else if (c == L'\r')
        {
            finish();
            list.push_back(Make(L"\r", SFontSlovo::CARRIAGE_RETURN));
        }
        else if (IsWrapSpace(c))
        {
            if (current->m_iType != SFontSlovo::SPACES && current->m_iType != SFontSlovo::NEW)
            {
                finish();
            }
            current->m_iType = SFontSlovo::SPACES;
            current->m_sText.push_back(c);
        }
        else if (IsClosing(c))
        {
            // Spaces before closing punctuation join the word before them, so the mark never starts a line.
            if (current->m_iType == SFontSlovo::SPACES && !list.empty() && list.back()->m_iType == SFontSlovo::WORD)
            {
                Slovo previous = list.back();
                list.pop_back();
                previous->m_sText += current->m_sText;
                previous->m_fWidth = 0.0f;
                current = previous;
            }
            current->m_iType = SFontSlovo::WORD_CLOSING;
            current->m_sText.push_back(c);
        }
        else
        {
            word(c);
        }
    }
    if (!current->m_sText.empty())
    {
        finish();
    }
    return list;
}

// ---------------------------------------------------------------------------------------------------------------
// Wrapping

std::wstring CFont::InsertPerenosPr(int32_t renderType, int32_t units, const std::wstring& text,
                                    const qormath::Rect2<float>& box, int32_t wrapMode, const std::wstring& prefix)
{
    if (wrapMode == FONT_WRAP_NONE)
    {
        return text;
    }
    if (!m_pManager || text.empty())
    {
        return std::wstring();
    }
    std::list<Slovo> split = FindSlovaPr(text, renderType, units);
    std::deque<Slovo> words(split.begin(), split.end());
    if (words.empty())
    {
        return std::wstring();
    }
    float prefixWidth = 0.0f;
    float unused = 0.0f;
    if (!prefix.empty())
    {
        GetTextLength(renderType, units, prefix, prefixWidth, unused);
    }
    float spaceWidth = 0.0f;
    GetCharLength(renderType, units, L' ', spaceWidth, unused);
    const float wrapWidth = box.width;
    const auto measure = [&](SFontSlovo& slovo)
    {
        float height = 0.0f;
        GetTextLength(renderType, units, slovo.m_sText, slovo.m_fWidth, height);
    };

    std::wstring result;
    std::vector<Slovo> line;
    float c = 0.0f;
    float d = 0.0f;
    Slovo previous;
    bool justWrapped = false;

    const auto removeTrailing = [&](std::initializer_list<int32_t> types)
    {
        while (!line.empty() && std::find(types.begin(), types.end(), line.back()->m_iType) != types.end())
        {
            line.pop_back();
        }
    };
    const auto place = [&](const Slovo& slovo)
    {
        removeTrailing({SFontSlovo::SOFT_BREAK});
        line.push_back(slovo);
        c += d + slovo->m_fWidth;
        previous = slovo;
    };
    const auto writeLine = [&]()
    {
        for (const Slovo& slovo : line)
        {
            if (slovo->m_iType != SFontSlovo::SOFT_BREAK)
            {
                result += slovo->m_sText;
            }
        }
    };
    const auto endLine = [&]()
    {
        if (!line.empty() && line.back()->m_iType == SFontSlovo::LINE_FEED)
        {
            writeLine();
            line.clear();
            justWrapped = false;
            return;
        }
        justWrapped = true;
        removeTrailing({SFontSlovo::SPACES, SFontSlovo::REPLACED_LINE_FEED});
        writeLine();
        line.clear();
        // A wrap after the last word would leave an empty last line.
        if (words.empty())
        {
            return;
        }
        result += L'\n';
        if (!prefix.empty())
        {
            Slovo start = Make(prefix, SFontSlovo::PREFIX, prefixWidth);
            line.push_back(start);
            c = prefixWidth;
            previous = start;
        }
    };

    while (!words.empty())
    {
        if (line.empty())
        {
            c = 0.0f;
            previous.reset();
        }
        Slovo slovo = words.front();
        words.pop_front();
        if (slovo->m_sText.empty())
        {
            continue;
        }
        const int32_t type = slovo->m_iType;
        if (IsWordType(type))
        {
            d = previous && !previous->m_sText.empty()
                    ? GetIntervalX(renderType, units, previous->m_sText.back(), slovo->m_sText.front())
                    : 0.0f;
            if (slovo->m_fWidth == 0.0f)
            {
                measure(*slovo);
            }
            justWrapped = false;
            if (wrapWidth > c + d + slovo->m_fWidth)
            {
                place(slovo);
                continue;
            }
            const std::wstring& t = slovo->m_sText;
            const int32_t fit = TestTextWidth(renderType, units, t, wrapWidth - c - d);
            if (fit >= static_cast<int32_t>(t.size()))
            {
                place(slovo);
                continue;
            }
            removeTrailing({SFontSlovo::SPACES, SFontSlovo::SOFT_BREAK, SFontSlovo::REPLACED_LINE_FEED});
            if (!line.empty() && line.back()->m_iType != SFontSlovo::PREFIX)
            {
                words.push_front(slovo);
                endLine();
                continue;
            }
            // Alone on its line (or after the prefix) and too long: cut it where the rules allow, else let it
            // overflow.
            const size_t n = static_cast<size_t>(std::max(fit, 0));
            const auto at = [&](size_t i) { return i < t.size() ? t[i] : L'\0'; };
            bool cut = false;
            if (t.size() > 1)
            {
                cut = wrapMode == FONT_WRAP_CUT_ANYWHERE || IsIdeograph(at(n)) || IsIdeograph(at(n + 1));
                if (type == SFontSlovo::WORD_CLOSING && (IsClosing(at(n)) || IsClosing(at(n + 1))))
                {
                    cut = false;
                }
            }
            if (!cut)
            {
                place(slovo);
                endLine();
                continue;
            }
            const size_t m = std::max<size_t>(n, 1);
            Slovo head = Make(t.substr(0, m), type == SFontSlovo::WORD_CLOSING ? SFontSlovo::WORD : type);
            line.push_back(head);
            slovo->m_sText = t.substr(m);
            measure(*slovo);
            words.push_front(slovo);
            endLine();
            continue;
        }
        switch (type)
        {
            case SFontSlovo::SPACES:
            case SFontSlovo::REPLACED_LINE_FEED:
                if (!justWrapped)
                {
                    line.push_back(slovo);
                    c += d + slovo->m_fWidth;
                    previous = slovo;
                }
                break;
            case SFontSlovo::LINE_FEED:
                if (wrapMode != FONT_WRAP_JOIN_LINES && wrapMode != FONT_WRAP_JOIN_LINES_KEEP_SENTENCES)
                {
                    line.push_back(slovo);
                    endLine();
                    break;
                }
                if (line.empty())
                {
                    break;
                }
                if (wrapMode == FONT_WRAP_JOIN_LINES_KEEP_SENTENCES && IsWordType(line.back()->m_iType) &&
                    !line.back()->m_sText.empty() && IsSentenceEnd(line.back()->m_sText.back()))
                {
                    line.push_back(slovo);
                    endLine();
                    break;
                }
                if (IsWordType(line.back()->m_iType) || line.back()->m_iType == SFontSlovo::PREFIX)
                {
                    Slovo space = Make(L" ", SFontSlovo::REPLACED_LINE_FEED, spaceWidth);
                    line.push_back(space);
                    previous = space;
                }
                break;
            case SFontSlovo::SOFT_BREAK:
                if (!line.empty() && line.back()->m_iType != SFontSlovo::SOFT_BREAK &&
                    line.back()->m_iType != SFontSlovo::PREFIX &&
                    line.back()->m_iType != SFontSlovo::REPLACED_LINE_FEED)
                {
                    line.push_back(slovo);
                }
                break;
            default:
                break;
        }
    }
    removeTrailing({SFontSlovo::REPLACED_LINE_FEED});
    if (!line.empty() && line.back()->m_iType == SFontSlovo::PREFIX)
    {
        line.pop_back();
    }
    writeLine();
    return result;
}

std::wstring CFont::InsertPerenosPr(int32_t renderType, int32_t units, const std::wstring& text,
                                    const qormath::Rect2<float>& box, int32_t wrapMode, const std::wstring& prefix,
                                    int32_t fitMode, float minScale, float maxScale)
{
    if ((fitMode != FONT_FIT_SHRINK && fitMode != FONT_FIT_SHRINK_OR_GROW) || text.empty())
    {
        return InsertPerenosPr(renderType, units, text, box, wrapMode, prefix);
    }
    const float o = std::fabs(box.right - box.left);
    const float t = std::fabs(box.bottom - box.top);
    float s = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::wstring wrapped;
    const auto apply = [&](float scale)
    {
        s = scale;
        SetScaleX(scale);
        SetScaleY(scale);
        wrapped = InsertPerenosPr(renderType, units, text, box, wrapMode, prefix);
        GetTextLength(renderType, units, wrapped, u, v);
    };
    const auto fits = [&]() { return u <= o && v <= t; };

    apply(std::min(maxScale, 1.0f));
    bool shrank = false;
    if (fits())
    {
        if (fitMode == FONT_FIT_SHRINK_OR_GROW)
        {
            apply(std::min(maxScale, std::min(FitScale(o, s, u), FitScale(t, s, v)) + 0.05f));
        }
    }
    else
    {
        apply(std::min(FitScale(o, s, u), FitScale(t, s, v)));
        shrank = true;
    }
    bool done = false;
    if (!fits())
    {
        for (int step = 0;
             step < kMaxScaleSteps && (Ratio(o, u) < 0.98f || Ratio(t, v) < 1.0f) && CanShrink(s, minScale); ++step)
        {
            apply(s - 0.02f);
        }
    }
    else if (!shrank)
    {
        done = true;
    }
    if (!done && v < t && u <= o)
    {
        const float limit = fitMode == FONT_FIT_SHRINK_OR_GROW ? maxScale : 1.0f;
        for (int step = 0; step < kMaxScaleSteps && u <= o; ++step)
        {
            s += 0.025f;
            if (s > limit)
            {
                break;
            }
            apply(s);
            if (!(v < t))
            {
                break;
            }
        }
        apply(s - 0.025f);
    }
    if (minScale > 0.0f && minScale > s)
    {
        apply(minScale);
    }
    m_bChange = true;
    return wrapped;
}

std::wstring CFont::InsertPerenos(int32_t renderType, int32_t units, const std::wstring& text,
                                  const qormath::Rect2<float>& box, int32_t wrapMode, const std::wstring& prefix,
                                  int32_t fitMode, float minScale, float maxScale)
{
    return InsertPerenosPr(renderType, units, text, box, wrapMode, prefix, fitMode, minScale, maxScale);
}

std::wstring CFont::InsertPerenos(int32_t renderType, int32_t units, const std::wstring& text, float width,
                                  int32_t wrapMode, const std::wstring& prefix, int32_t fitMode, float minScale,
                                  float maxScale)
{
    std::wstring trimmed = text;
    while (!trimmed.empty() && trimmed.back() == L'\n')
    {
        trimmed.pop_back();
    }
    qormath::Rect2<float> box;
    box.right = width;
    box.bottom = 1000.0f;
    box.width = width;
    box.height = 1000.0f;
    return InsertPerenosPr(renderType, units, trimmed, box, wrapMode, prefix, fitMode, minScale, maxScale);
}

// ---------------------------------------------------------------------------------------------------------------
// Fitting an unwrapped text

void CFont::CorrectFontScale(int32_t renderType, int32_t units, const std::wstring& text,
                             const qormath::Rect2<float>& box, int32_t fitMode, float minScale, float maxScale)
{
    if ((fitMode != FONT_FIT_SHRINK && fitMode != FONT_FIT_SHRINK_OR_GROW) || text.empty())
    {
        return;
    }
    const float o = std::fabs(box.right - box.left);
    const float t = std::fabs(box.bottom - box.top);
    float s = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    const auto apply = [&](float scale)
    {
        s = scale;
        SetScaleX(scale);
        SetScaleY(scale);
        GetTextLength(renderType, units, text, u, v);
    };
    const auto fits = [&]() { return u <= o && v <= t; };

    apply(std::min(maxScale, 1.0f));
    const float p = std::min(FitScale(o, s, u), FitScale(t, s, v)) + 0.1f;
    if (fits())
    {
        if (fitMode == FONT_FIT_SHRINK_OR_GROW)
        {
            apply(std::min(maxScale, p));
        }
    }
    else
    {
        apply(p);
    }
    if (!fits())
    {
        for (int step = 0;
             step < kMaxScaleSteps && (Ratio(o, u) < 0.98f || Ratio(t, v) < 1.0f || s > 1.0f) && CanShrink(s, minScale);
             ++step)
        {
            apply(s - 0.05f);
        }
    }
    if (minScale > 0.0f && minScale > s)
    {
        SetScaleX(minScale);
        SetScaleY(minScale);
    }
    m_bChange = true;
}

} // namespace qorcore
