#include "menus/PagedBook.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/DebugLog.h"
#include "factory/QORFactory.h"
#include "interface/OkNoticeWindow.h"
#include "objects/ObjectRenderSystem.h"
#include "render/BaseRenderSystem.h"
#include "shell/Game.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

std::array<CBaseGeometryObject*, 8> SBookItem::Pieces() const
{
    return {icoFinBottom.get(), icoFin.get(), ico.get(),        icoBottom.get(),
            icoTop.get(),       line.get(),   titleLabel.get(), textLabel.get()};
}

void SBookItem::UnLoadModels(uint32_t flags)
{
    for (CStaticObject3D* model :
         {icoFinBottom.get(), icoFin.get(), ico.get(), icoBottom.get(), icoTop.get(), line.get()})
    {
        if (model != nullptr)
        {
            model->UnLoad(flags);
        }
    }
}

bool CPagedBook::LoadBook(TiXmlElement* element, bool root, uint32_t flags, const SBookForm& form)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_titleTemplate = GetChild(form.titleTemplate);
    m_textTemplate = GetChild(form.textTemplate);
    m_leftButton = GetChild(form.leftButton);
    m_rightButton = GetChild(form.rightButton);
    m_closeButton = GetChild(form.closeButton);
    m_pageLabel = GetChild(form.pageLabel);
    m_showState = kShowStill;
    m_page = 0;

    m_itemsPerPage = 0;
    m_slotPoints = std::make_unique<CPointObject3D>();
    if (!m_slotPoints->LoadModel(form.pointFile, kSlotPoints, kPointLoadFlags))
    {
        m_slotPoints.reset();
        QOR_LOG_ERROR_FROM("", form.sourceName, L"Load from %ls model %ls", form.pointFile, kSlotPoints);
    }
    else
    {
        const uint32_t count = m_slotPoints->GetCountPoints();
        m_itemsPerPage = static_cast<int32_t>(std::min<uint32_t>(count, std::numeric_limits<int32_t>::max()));
    }
    return result;
}

int32_t CPagedBook::ReadItemCount(TiXmlElement* element, const char* component, int32_t fallback) const
{
    TiXmlElement* entry = FirstChildElementUpper(FirstChildElementUpper(element, "Component"), component);
    int count = fallback;
    if (entry == nullptr || QueryIntAttributeUpper(entry, "Count", &count) != TIXML_SUCCESS)
    {
        return fallback;
    }
    if (count < 0 || count > kMaxItemCount)
    {
        QOR_LOG_WARNING("", L"%ls: the item count %d of %s is outside 0 to %d; %d items are kept.", GetBookName(),
                        count, component, kMaxItemCount, fallback);
        return fallback;
    }
    return count;
}

std::unique_ptr<CStaticObject3D> CPagedBook::LoadItemModel(const wchar_t* file, const wchar_t* name, uint32_t flags)
{
    auto model = std::make_unique<CStaticObject3D>();
    if (!model->LoadModel(file, name, flags))
    {
        return nullptr;
    }
    return model;
}

std::unique_ptr<CGUILabel> CPagedBook::CloneLabel(CGUIBaseObject* label)
{
    const auto* typed = dynamic_cast<const CGUILabel*>(label);
    if (typed == nullptr)
    {
        return nullptr;
    }
    return std::unique_ptr<CGUILabel>(QORFactory::GetInst()->Clone(typed));
}

void CPagedBook::SetItemIcon(CStaticObject3D* model, const std::wstring& texture, uint32_t flags)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (model == nullptr || rs == nullptr)
    {
        return;
    }
    // A missing file leaves an empty texture: the model then shows no picture (the loader reports it).
    qorcore::CTexture icon;
    rs->LoadTexture(texture.c_str(), icon, flags, QOR_USAGE_DEFAULT);
    model->GetMesh().SetTexture(0, 0, icon);
}

int32_t CPagedBook::GetLastPage() const
{
    if (m_itemsPerPage <= 0 || m_itemCount <= 0)
    {
        return 0;
    }
    // Integer arithmetic gives what the float comparison with its 0.001 margin gives for these sizes.
    const int32_t last = m_itemCount / m_itemsPerPage;
    return m_itemCount % m_itemsPerPage == 0 ? last - 1 : last;
}

int32_t CPagedBook::GetLastLaidOutPage() const
{
    return m_layoutSlot != 0 ? m_layoutPage : m_layoutPage - 1;
}

void CPagedBook::ResetLayout()
{
    m_layoutPage = 0;
    m_layoutSlot = 0;
}

void CPagedBook::PlaceBookItem(SBookItem& item)
{
    if (!m_slotPoints || m_itemsPerPage <= 0)
    {
        // One page holds everything: the last laid-out page is 0 once an item is placed.
        item.page = 0;
        m_layoutSlot = 1;
        return;
    }
    const Vec3f point = m_slotPoints->GetPoint(static_cast<uint32_t>(m_layoutSlot), false);
    for (CBaseGeometryObject* piece : item.Pieces())
    {
        if (piece != nullptr)
        {
            piece->SetPosition3D(point);
        }
    }
    item.page = m_layoutPage;
    if (m_layoutSlot >= m_itemsPerPage - 1)
    {
        m_layoutSlot = 0;
        ++m_layoutPage;
    }
    else
    {
        ++m_layoutSlot;
    }
}

void CPagedBook::ShowPageNumber()
{
    SetWindowLabelText(m_pageLabel, std::to_wstring(m_page + 1).c_str());
}

bool CPagedBook::PageButtonClicked(CGUIBaseObject* button, float dt, CMouseCursor* cursor, const wchar_t* sound)
{
    if (button == nullptr || !button->GetVisible())
    {
        return false;
    }
    button->Update(dt, cursor);
    if ((button->GetEvent() & kGuiMouseUp) == 0)
    {
        return false;
    }
    button->ClearState();
    if (sound != nullptr)
    {
        PlayWindowSound(sound);
    }
    return true;
}

void CPagedBook::BeginOpening(int32_t openedFrom)
{
    ClearState();
    m_openedFrom = openedFrom;
    SetVisible(true);
    m_showState = kShowAppearing;
    m_showProgress = 0.0f;
}

void CPagedBook::ApplyShowAlpha()
{
    float value = m_showProgress;
    if (m_showState == kShowAppearing)
    {
        value = 2.0f * m_showProgress;
    }
    else if (IsClosing())
    {
        value = 2.0f * (m_showProgress - 0.5f);
    }
    const float alpha = std::clamp(value, 0.0f, 1.0f);
    SetAlphaWithDim(alpha, alpha);
    ApplyItemsAlpha(alpha);
}

int32_t CPagedBook::UpdateShowAnimation(float dt)
{
    const float step = kFadeSpeed * dt;
    if (m_showState == kShowAppearing)
    {
        m_showProgress += step;
        if (m_showProgress > 1.0f)
        {
            m_showProgress = 1.0f;
            m_showState = kShowStill;
            ApplyShowAlpha();
            m_featherPush = 0;
            return 1;
        }
        ApplyShowAlpha();
        return 0;
    }
    if (!IsClosing())
    {
        return 0;
    }
    m_showProgress -= step;
    if (m_showProgress >= 0.0f)
    {
        ApplyShowAlpha();
        return 0;
    }
    m_showProgress = 0.0f;
    ApplyShowAlpha();
    UnLoad(kCloseUnloadFlags);
    SetVisible(false);
    if (g_pGame != nullptr)
    {
        if (m_openedFrom == 1)
        {
            g_pGame->OpenModalWindow(kPauseMenu, L"");
        }
        g_pGame->CloseWindow(GetBookName());
    }
    return 1;
}

bool CPagedBook::BeginClose()
{
    m_showState = kShowClosingKeepInput;
    return true;
}

bool CPagedBook::Close()
{
    ClearState();
    m_showState = kShowClosing;
    return true;
}

int32_t CPagedBook::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (m_showState != kShowStill)
    {
        UpdateShowAnimation(dt);
        CBaseWindowAnimation::Update(dt, nullptr);
        return 0;
    }
    if (PageButtonClicked(m_closeButton, dt, cursor, nullptr))
    {
        Close();
        return 0;
    }
    UpdatePages(dt, cursor);
    return CBaseWindowAnimation::Update(dt, cursor);
}

bool CPagedBook::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    CBaseWindowAnimation::Render();
    if (GetVisible())
    {
        RenderItems();
    }
    return true;
}

bool CPagedBook::Release(int32_t mode)
{
    ClearBookItems();
    m_slotPoints.reset();
    m_itemsPerPage = 0;
    m_closeButton = nullptr;
    m_leftButton = nullptr;
    m_rightButton = nullptr;
    m_titleTemplate = nullptr;
    m_textTemplate = nullptr;
    m_pageLabel = nullptr;
    return CBaseWindowAnimation::Release(mode);
}

} // namespace qorgame
