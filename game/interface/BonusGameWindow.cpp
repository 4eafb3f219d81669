#include "interface/BonusGameWindow.h"

#include <tinyxml.h>

#include <cwchar>
#include <iterator>
#include <optional>
#include <string>

#include "app/AppScreenEdges.h"
#include "gui/GUILabel.h"
#include "saves/InfoPlayer.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{

// The collections' counters and totals, in the order of the form's "Collection" elements; the sixth is the book.
constexpr size_t kCollectionCounters[] = {1, 2, 3, 4, 5};
constexpr int32_t kCollectionTotals[] = {8, 7, 7, 8, 12};
constexpr size_t kBookCounter = 10;
constexpr int32_t kBookTotal = 10;
constexpr size_t kMorphCounter = 0;
constexpr int32_t kMorphTotal = 30;
constexpr size_t kBookSlot = 3;
constexpr size_t kBookFallbackSlot = 0;

std::wstring CountText(int32_t count, int32_t total)
{
    wchar_t text[64];
    const int written = std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%i/%i", count, total);
    return written > 0 ? std::wstring(text) : std::wstring();
}

// The story pages found: all of them once the book's counter is done, else those of the bonus slot (or of the
// first slot while the bonus slot has none).
int32_t BookPagesFound(SInfoPlayer& player)
{
    if (player.AchievementCounters[kBookCounter].Reached)
    {
        return kBookTotal;
    }
    const size_t pages = player.Episodes[kBookSlot].BookPages.size();
    return static_cast<int32_t>(pages != 0 ? pages : player.Episodes[kBookFallbackSlot].BookPages.size());
}

void SetCount(CGUILabel* label, const std::wstring& text)
{
    if (label != nullptr)
    {
        label->SetText(text.c_str());
    }
}

void SetPieceAlpha(CGUIBaseObject* piece, float alpha)
{
    if (piece != nullptr)
    {
        piece->SetAlpha(alpha);
    }
}

// The child that the attribute names; null without the attribute or without such a child.
CGUIBaseObject* FindNamedChild(CGUIForm& form, const TiXmlElement* element, const wchar_t* attribute)
{
    const std::optional<std::wstring> name = AttributeUpper(element, attribute);
    return name ? form.GetChild(name->c_str()) : nullptr;
}

void RenderPiece(CGUIBaseObject* piece)
{
    if (piece != nullptr)
    {
        piece->Render();
    }
}

} // namespace

CBonusGameWindow::CBonusGameWindow() = default;

CBonusGameWindow::~CBonusGameWindow() = default;

bool CBonusGameWindow::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    m_windowBackground = GetChild(L"Window");
    if (m_windowBackground != nullptr)
    {
        m_windowBackground->SetRender2D(true);
    }
    ReadParts(element);
    SetVisible(false);
    ReInitChangeFov();
    return result;
}

void CBonusGameWindow::ReadParts(TiXmlElement* form)
{
    m_parts.clear();
    // A reload without a "Morfing" must not keep pieces of the children the reload replaced.
    m_morphIcon = nullptr;
    m_morphIcon2 = nullptr;
    m_morphLabel = nullptr;
    TiXmlElement* component = form != nullptr ? form->FirstChildElement("Component") : nullptr;
    TiXmlElement* parts = component != nullptr ? component->FirstChildElement("BonusParts") : nullptr;
    if (parts == nullptr)
    {
        return;
    }
    for (const TiXmlElement* collection = FirstChildElementUpper(parts, "Collection"); collection != nullptr;
         collection = NextSiblingElementUpper(collection, "Collection"))
    {
        SBonusPart part;
        part.icon = FindNamedChild(*this, collection, L"NameICO");
        part.label = dynamic_cast<CGUILabel*>(FindNamedChild(*this, collection, L"NameLabel"));
        m_parts.push_back(part);
    }
    if (const TiXmlElement* morph = FirstChildElementUpper(parts, "Morfing"))
    {
        m_morphIcon = FindNamedChild(*this, morph, L"NameICO");
        m_morphIcon2 = FindNamedChild(*this, morph, L"NameICO2");
        m_morphLabel = dynamic_cast<CGUILabel*>(FindNamedChild(*this, morph, L"NameLabel"));
    }
}

void CBonusGameWindow::ResetParts()
{
    m_parts.clear();
    m_windowBackground = nullptr;
}

bool CBonusGameWindow::ShowWindow()
{
    SetVisible(true);
    UpdateCounts();
    m_morphTimer = 0.0f;
    SetPieceAlpha(m_morphIcon, 1.0f);
    SetPieceAlpha(m_morphIcon2, 0.0f);
    ReInitChangeFov();
    return true;
}

bool CBonusGameWindow::HideWindow()
{
    ClearState();
    SetVisible(false);
    return true;
}

void CBonusGameWindow::UpdateCounts()
{
    SInfoPlayer& player = GetCurrentPlayer();
    for (size_t i = 0; i < m_parts.size(); ++i)
    {
        std::wstring text;
        if (i < std::size(kCollectionCounters))
        {
            text = CountText(player.AchievementCounters[kCollectionCounters[i]].Value, kCollectionTotals[i]);
        }
        else if (i == std::size(kCollectionCounters))
        {
            text = CountText(BookPagesFound(player), kBookTotal);
        }
        // A collection past the book has no count of its own: its label stays empty.
        SetCount(m_parts[i].label, text);
    }
    SetCount(m_morphLabel, CountText(player.AchievementCounters[kMorphCounter].Value, kMorphTotal));
}

int32_t CBonusGameWindow::Update(float dt, CMouseCursor*)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (m_morphTimer < 1.0f)
    {
        m_morphTimer += dt / kMorphSeconds;
        SetPieceAlpha(m_morphIcon, 1.0f - m_morphTimer);
        SetPieceAlpha(m_morphIcon2, m_morphTimer);
    }
    if (m_morphTimer >= 1.0f && m_morphTimer < 2.0f)
    {
        m_morphTimer += dt / kMorphSeconds;
        SetPieceAlpha(m_morphIcon, m_morphTimer - 1.0f);
        SetPieceAlpha(m_morphIcon2, 2.0f - m_morphTimer);
    }
    if (m_morphTimer >= 2.0f)
    {
        m_morphTimer = 0.0f;
    }
    return 0;
}

bool CBonusGameWindow::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    if (m_windowBackground != nullptr)
    {
        m_windowBackground->SetRender2D(false);
        m_windowBackground->Render();
    }
    for (const SBonusPart& part : m_parts)
    {
        RenderPiece(part.icon);
        RenderPiece(part.label);
    }
    RenderPiece(m_morphIcon);
    RenderPiece(m_morphIcon2);
    RenderPiece(m_morphLabel);
    return true;
}

bool CBonusGameWindow::ReInitChangeFov()
{
    AnchorToScreenEdges(m_windowBackground, 1.0f, 1.0f);
    AnchorToScreenEdges(m_morphLabel, 1.0f, 1.0f);
    AnchorToScreenEdges(m_morphIcon, 1.0f, 1.0f);
    AnchorToScreenEdges(m_morphIcon2, 1.0f, 1.0f);
    for (const SBonusPart& part : m_parts)
    {
        AnchorToScreenEdges(part.label, 1.0f, 1.0f);
        AnchorToScreenEdges(part.icon, 1.0f, 1.0f);
    }
    return true;
}

void CBonusGameWindow::ReLoadTexts()
{
    CGUIBaseObject::ReLoadTexts();
    UpdateCounts();
}

bool CBonusGameWindow::Release(int32_t mode)
{
    m_parts.clear();
    m_morphIcon = nullptr;
    m_morphIcon2 = nullptr;
    m_morphLabel = nullptr;
    m_windowBackground = nullptr;
    return CGUIForm::Release(mode);
}

std::shared_ptr<CGamePanelBonusGame> MakeBonusGameWindow()
{
    return std::make_shared<CBonusGameWindow>();
}

} // namespace qorgame
