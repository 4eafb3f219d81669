#include "menus/GuideWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <optional>

#include "core/DebugLog.h"
#include "gui/GUIButton.h"
#include "gui/GUILabel.h"
#include "interface/OkNoticeWindow.h"
#include "interface/ShowAnimation.h"
#include "menus/MenuInput.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/ScriptFunctions.h"
#include "objects/StaticObject3D.h"
#include "render/BaseRenderSystem.h"
#include "render/RenderTypes.h"
#include "shell/Game.h"
#include "text/TextManager.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

int32_t CGuideWnd::s_lastGuidePage = -1;

namespace
{

constexpr uint32_t kGuidePictureFlags = 0x10000;
constexpr const wchar_t* kGuideBigModel = L"s_screen_big";

SShowAnimationConstants GuideShowConstants()
{
    SShowAnimationConstants show;
    // It drops in from above and leaves towards the left.
    show.startOffset = Vec3f(4.0f, 0.0f, 584.0f);
    show.endOffset = Vec3f(-512.0f, 0.0f, 4.0f);
    return show;
}

void GuideShow(CBaseObject* object, bool visible)
{
    if (object != nullptr)
    {
        object->SetVisible(visible);
    }
}

bool GuideVisible(CBaseObject* object)
{
    return object != nullptr && object->GetVisible();
}

void GuideSetText(CGUIBaseObject* label, const std::wstring& text)
{
    if (auto* typed = dynamic_cast<CGUILabel*>(label))
    {
        typed->SetText(text.c_str());
    }
    else if (auto* button = dynamic_cast<CGUIButton*>(label))
    {
        button->SetText(text.c_str());
    }
}

std::wstring GuideText(const wchar_t* group, const wchar_t* key)
{
    const wchar_t* text = CGlobalTextManagerGetInstance()->GetText(group, key);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

std::wstring GuideNumber(int32_t value)
{
    wchar_t buffer[16];
    std::swprintf(buffer, std::size(buffer), L"%i", static_cast<int>(value));
    return buffer;
}

// The chapter number of a mark "ChapterN"; -1 when the text is no mark, -2 when the number is out of range.
int32_t GuideChapterMark(const std::wstring& value)
{
    static const std::wstring kMark = L"Chapter";
    if (value.compare(0, kMark.size(), kMark) != 0 || value.size() == kMark.size() ||
        !std::iswdigit(value[kMark.size()]))
    {
        return -1;
    }
    int64_t number = 0;
    for (size_t i = kMark.size(); i < value.size() && std::iswdigit(value[i]); ++i)
    {
        number = number * 10 + (value[i] - L'0');
        if (number > CGuideWnd::kMaxChapter)
        {
            return -2;
        }
    }
    return static_cast<int32_t>(number);
}

// Each command finds the guide by name and does nothing without it.
template <void (*Action)(CGuideWnd&)> void GuideCommand(void*)
{
    if (g_pGame == nullptr)
    {
        return;
    }
    if (std::shared_ptr<CGuideWnd> guide = CGame::GetWindow<CGuideWnd>(CGuideWnd::kWindowName))
    {
        Action(*guide);
    }
}

template <int32_t Chapter> void GuideOpenChapter(CGuideWnd& guide)
{
    guide.OpenChapter(Chapter);
}

template <int32_t Picture> void GuideSelectPicture(CGuideWnd& guide)
{
    guide.SetHoverPicture(Picture);
}

template <int32_t Picture> void GuideOpenPicture(CGuideWnd& guide)
{
    guide.OpenBigPicture(Picture);
}

void GuideClose(CGuideWnd& guide)
{
    guide.Close();
}

void GuideContents(CGuideWnd& guide)
{
    guide.ShowContents(true);
}

void GuideNext(CGuideWnd& guide)
{
    guide.StepPage(1);
}

void GuidePrev(CGuideWnd& guide)
{
    guide.StepPage(-1);
}

void GuideFirstChapter(CGuideWnd& guide)
{
    guide.SetCurrentPage(1);
    guide.ShowPage();
}

void GuideCloseBig(CGuideWnd& guide)
{
    guide.RequestCloseBigPicture();
}

void GuideOverBig(CGuideWnd& guide)
{
    guide.SetMouseOverBig();
}

} // namespace

CGuideWnd::CGuideWnd()
{
    CScriptFunctions* commands = CGlobalScriptSystemGetInstance();
    commands->AddCommand(L"Guide_CloseWindow", &GuideCommand<&GuideClose>);
    commands->AddCommand(L"Guide_OpenContent", &GuideCommand<&GuideContents>);
    commands->AddCommand(L"Guide_NextImg", &GuideCommand<&GuideNext>);
    commands->AddCommand(L"Guide_PrevImg", &GuideCommand<&GuidePrev>);
    commands->AddCommand(L"Guide_OpenChapter0", &GuideCommand<&GuideFirstChapter>);
    commands->AddCommand(L"Guide_OpenChapter1", &GuideCommand<&GuideOpenChapter<1>>);
    commands->AddCommand(L"Guide_OpenChapter2", &GuideCommand<&GuideOpenChapter<2>>);
    commands->AddCommand(L"Guide_OpenChapter3", &GuideCommand<&GuideOpenChapter<3>>);
    commands->AddCommand(L"Guide_OpenChapter4", &GuideCommand<&GuideOpenChapter<4>>);
    commands->AddCommand(L"Guide_OpenChapter5", &GuideCommand<&GuideOpenChapter<5>>);
    commands->AddCommand(L"Guide_OpenChapter6", &GuideCommand<&GuideOpenChapter<6>>);
    commands->AddCommand(L"Guide_OpenChapter7", &GuideCommand<&GuideOpenChapter<7>>);
    commands->AddCommand(L"Guide_OpenChapter8", &GuideCommand<&GuideOpenChapter<8>>);
    commands->AddCommand(L"Guide_OpenBonusLevel1", &GuideCommand<&GuideOpenChapter<9>>);
    commands->AddCommand(L"Guide_OpenBonusLevel2", &GuideCommand<&GuideOpenChapter<10>>);
    commands->AddCommand(L"Guide_OpenBonusLevel3", &GuideCommand<&GuideOpenChapter<11>>);
    commands->AddCommand(L"Guide_OpenBonusLevel4", &GuideCommand<&GuideOpenChapter<12>>);
    // Pictures 5 and 6 have no highlight command.
    commands->AddCommand(L"Guide_SelectSmallPic1", &GuideCommand<&GuideSelectPicture<0>>);
    commands->AddCommand(L"Guide_SelectSmallPic2", &GuideCommand<&GuideSelectPicture<1>>);
    commands->AddCommand(L"Guide_SelectSmallPic3", &GuideCommand<&GuideSelectPicture<2>>);
    commands->AddCommand(L"Guide_SelectSmallPic4", &GuideCommand<&GuideSelectPicture<3>>);
    commands->AddCommand(L"Guide_OpenSmallPic1", &GuideCommand<&GuideOpenPicture<0>>);
    commands->AddCommand(L"Guide_OpenSmallPic2", &GuideCommand<&GuideOpenPicture<1>>);
    commands->AddCommand(L"Guide_OpenSmallPic3", &GuideCommand<&GuideOpenPicture<2>>);
    commands->AddCommand(L"Guide_OpenSmallPic4", &GuideCommand<&GuideOpenPicture<3>>);
    commands->AddCommand(L"Guide_OpenSmallPic5", &GuideCommand<&GuideOpenPicture<4>>);
    commands->AddCommand(L"Guide_OpenSmallPic6", &GuideCommand<&GuideOpenPicture<5>>);
    commands->AddCommand(L"Guide_CloseBigPic", &GuideCommand<&GuideCloseBig>);
    commands->AddCommand(L"Guide_MouseOverBigPick", &GuideCommand<&GuideOverBig>);
}

CGuideWnd::~CGuideWnd()
{
    CGuideWnd::Release(0);
}

CStaticObject3D* CGuideWnd::GetSmallPicture(int32_t i) const
{
    return i >= 0 && i < kPictureCount ? m_smallPictures[static_cast<size_t>(i)].get() : nullptr;
}

bool CGuideWnd::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const uint32_t loadFlags = flags | 8u;
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, loadFlags);
    m_showState = kShowStill;
    SetVisible(false);

    m_menuButton = GetChild(L"Guide_BtMenu");
    m_nextButton = GetChild(L"Guide_BtNextImg");
    m_prevButton = GetChild(L"Guide_BtPrevImg");
    m_contentsButton = GetChild(L"Guide_BtOpenContent");
    m_pageBackground = GetChild(L"Guide_BgSubstratePage");
    m_bottomFrame = GetChild(L"Guide_BkgRamkaBottom");
    m_pageLabel = dynamic_cast<CGUILabel*>(GetChild(L"Guide_LPage"));
    m_textLabel = GetChild(L"Guide_LGuideText");
    m_smallTextLabel = GetChild(L"Guide_LGuideTextSmall");

    for (int32_t i = 0; i < kPictureCount; ++i)
    {
        const size_t k = static_cast<size_t>(i);
        wchar_t name[32];
        std::swprintf(name, std::size(name), L"b_screen_small_%.2i", static_cast<int>(i + 1));
        m_smallPictures[k] = std::make_unique<CStaticObject3D>();
        m_smallPictures[k]->LoadModel(kModelFile, name, loadFlags);
        m_homePositions[k] = m_smallPictures[k]->GetPosition3D();
        m_layoutPositions[k] = m_homePositions[k];
        std::swprintf(name, std::size(name), L"Guide_LSmallPic%i", static_cast<int>(i + 1));
        m_smallPictureLabels[k] = GetChild(name);
    }
    m_bigPicture = std::make_unique<CStaticObject3D>();
    m_bigPicture->LoadModel(kModelFile, kGuideBigModel, loadFlags);
    m_bigHome = m_bigPicture->GetPosition3D();
    m_closeBigLabel = GetChild(L"Guide_LCloseBigPic");
    m_blackModel = GetChild(L"Guide_BkgBlackModel");

    // The big picture starts the size of the small one. X pairs with the Z extents and Z with the X extents; for
    // pictures of one shape the two are the same. A big picture without extents starts at its own size.
    const qormath::Rect2<float> small = m_smallPictures[0]->GetRect(kCoordUnits3D, kBoxDrawn);
    const qormath::Rect2<float> big = m_bigPicture->GetRect(kCoordUnits3D, kBoxDrawn);
    m_zoomStartScaleX = big.height > 0.0f ? small.height / big.height : 1.0f;
    m_zoomStartScaleZ = big.width > 0.0f ? small.width / big.width : 1.0f;

    LoadPages();

    // The first chapter has no mark of its own (it starts at page 1), so the contents hold one button more than
    // the last mark's number: buttons 0 to that number. Counting only to the number left the last chapter's button
    // standing over every page.
    m_chapterButtons.clear();
    const int32_t buttons = m_pages.empty() ? 0 : m_chapterCount + 1;
    for (int32_t i = 0; i < buttons; ++i)
    {
        wchar_t name[32];
        std::swprintf(name, std::size(name), L"Guide_BtChapter%i", static_cast<int>(i));
        m_chapterButtons.push_back(GetChild(name));
    }
    ShowContents(true);
    return result;
}

void CGuideWnd::LoadPages()
{
    m_pages.clear();
    m_chapterPages.clear();
    m_chapterCount = 0;
    m_lastPage = 0;
    TiXmlDocumentW document(kPageFile);
    if (!document.LoadFile())
    {
        return;
    }
    TiXmlElement* form = FirstChildElementUpper(&document, "Form");
    if (form == nullptr)
    {
        return;
    }
    TiXmlElement* component = FirstChildElementUpper(form, "Component");
    for (TiXmlElement* element = component != nullptr ? FirstChildElementUpper(component, "Page") : nullptr;
         element != nullptr; element = NextSiblingElementUpper(element, "Page"))
    {
        SGuidePage page;
        const std::optional<std::wstring> idText = AttributeUpper(element, L"ID");
        int id = 0;
        if (!idText || QueryIntAttributeUpper(element, "ID", &id) != TIXML_SUCCESS)
        {
            QOR_LOG_WARNING("", L"CGuideWnd::LoadProperty. A page without a numeric ID is skipped.");
            continue;
        }
        page.id = id;
        const std::optional<std::wstring> text = AttributeUpper(element, L"Text");
        const std::wstring& key = text ? *text : *idText;
        const size_t length = std::min(key.size(), SGuidePage::kTextKeyLength - 1);
        std::copy_n(key.begin(), length, page.textKey.begin());
        page.textKey[length] = L'\0';
        for (int32_t k = 0; k < kPictureCount; ++k)
        {
            char name[8];
            std::snprintf(name, sizeof(name), "scr%.i", static_cast<int>(k + 1));
            int number = 0;
            if (QueryIntAttributeUpper(element, name, &number) == TIXML_SUCCESS)
            {
                page.pictures[static_cast<size_t>(k)] = number;
            }
        }
        if (const TiXmlNode* before = element->PreviousSibling())
        {
            const int32_t chapter = GuideChapterMark(ValueUnicode(before));
            if (chapter == -2)
            {
                QOR_LOG_WARNING("", L"CGuideWnd::LoadProperty. The chapter mark \"%ls\" is out of range.",
                                ValueUnicode(before).c_str());
            }
            else if (chapter >= 0)
            {
                m_chapterPages[chapter] = page.id;
                m_chapterCount = chapter;
            }
        }
        m_pages.push_back(page);
    }
    if (!m_pages.empty())
    {
        m_lastPage = m_pages.back().id;
    }
}

const SGuidePage* CGuideWnd::FindPage(int32_t id) const
{
    for (const SGuidePage& page : m_pages)
    {
        if (page.id == id)
        {
            return &page;
        }
    }
    return nullptr;
}

bool CGuideWnd::Release(int32_t mode)
{
    m_menuButton = nullptr;
    m_nextButton = nullptr;
    m_prevButton = nullptr;
    m_contentsButton = nullptr;
    m_chapterButtons.clear();
    m_pageBackground = nullptr;
    m_bottomFrame = nullptr;
    m_blackModel = nullptr;
    m_smallPictureLabels.fill(nullptr);
    m_closeBigLabel = nullptr;
    m_pageLabel = nullptr;
    m_textLabel = nullptr;
    m_smallTextLabel = nullptr;
    m_focusList.clear();
    m_focusIndex = -1;
    return CBaseWindowAnimation::Release(mode);
}

void CGuideWnd::SetVisible(bool visible)
{
    CBaseObject::SetVisible(visible);
}

std::wstring CGuideWnd::MarkText(const std::wstring& text, const std::wstring& marker)
{
    std::wstring result;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = std::min(text.find(L'\n', start), text.size());
        if (end > start)
        {
            result += (result.empty() ? L"" : L"\n") + marker + text.substr(start, end - start);
        }
        start = end + 1;
    }
    return result;
}

void CGuideWnd::ApplyPageText(const SGuidePage& page)
{
    const std::wstring text = GuideText(kTextGroup, page.textKey.data());
    const std::wstring marked = MarkText(text, GuideText(kTextGroup, kMarkerKey));
    GuideSetText(m_textLabel, marked);
    GuideSetText(m_smallTextLabel, marked);
}

void CGuideWnd::ShowContents(bool showChapters)
{
    if (showChapters)
    {
        s_lastGuidePage = -1;
    }
    GuideShow(m_textLabel, false);
    GuideShow(m_smallTextLabel, false);
    if (m_pageLabel != nullptr)
    {
        m_pageLabel->SetText(L"");
    }
    for (CGUIBaseObject* widget : {m_nextButton, m_prevButton, m_pageBackground, m_contentsButton, m_bottomFrame})
    {
        GuideShow(widget, false);
    }
    for (CGUIBaseObject* button : m_chapterButtons)
    {
        GuideShow(button, showChapters);
    }
    for (int32_t i = 0; i < kPictureCount; ++i)
    {
        GuideShow(m_smallPictures[static_cast<size_t>(i)].get(), false);
        GuideShow(m_smallPictureLabels[static_cast<size_t>(i)], false);
    }
    GuideShow(m_bigPicture.get(), false);
    // A zoom running when the page goes would leave its backdrop and close area over the window with nothing to
    // end them.
    GuideShow(m_blackModel, false);
    GuideShow(m_closeBigLabel, false);
    m_zoomPicture = -1;
    m_zoom = 0.0f;
    m_zoomingOut = 0;
}

void CGuideWnd::ShowPage()
{
    ShowContents(false);
    if (m_currentPage >= m_lastPage)
    {
        m_currentPage = m_lastPage;
        if (m_nextButton != nullptr)
        {
            m_nextButton->SetEnable(false);
        }
    }
    else if (m_nextButton != nullptr)
    {
        m_nextButton->SetEnable(true);
        m_nextButton->SetAlpha(1.0f);
    }
    if (m_currentPage <= 1)
    {
        m_currentPage = 1;
        if (m_prevButton != nullptr)
        {
            m_prevButton->SetEnable(false);
        }
    }
    else if (m_prevButton != nullptr)
    {
        m_prevButton->SetEnable(true);
    }

    const SGuidePage* page = FindPage(m_currentPage);
    if (page == nullptr)
    {
        // No file, no pages or a gap in the IDs: there is nothing to show but the contents.
        ShowContents(true);
        return;
    }
    for (CGUIBaseObject* widget : {m_nextButton, m_prevButton, m_pageBackground, m_contentsButton, m_bottomFrame})
    {
        GuideShow(widget, true);
    }
    if (m_pageLabel != nullptr)
    {
        m_pageLabel->SetText(GuideNumber(page->id).c_str());
    }
    ApplyPageText(*page);

    qorcore::CBaseRenderSystem* render = GetObjectRenderSystem();
    int32_t count = 0;
    for (int32_t i = 0; i < kPictureCount; ++i)
    {
        const int32_t number = page->pictures[static_cast<size_t>(i)];
        if (number == 0)
        {
            continue;
        }
        ++count;
        qorcore::CTexture& texture = m_pictureTextures[static_cast<size_t>(i)];
        texture.Release();
        wchar_t file[32];
        std::swprintf(file, std::size(file), L"scr%.3i.jpg", static_cast<int>(number));
        if (render != nullptr)
        {
            render->LoadTexture(file, texture, kGuidePictureFlags, QOR_USAGE_DEFAULT);
        }
        CStaticObject3D* picture = m_smallPictures[static_cast<size_t>(i)].get();
        if (picture != nullptr)
        {
            picture->GetMesh().SetTexture(0, 0, texture);
        }
        GuideShow(picture, true);
        GuideShow(m_smallPictureLabels[static_cast<size_t>(i)], true);
    }

    // Slots of L1 to L6 (0-based) for the pictures in order, by how many there are; -1 is the midpoint of L5 and L6.
    static constexpr int32_t kFew[3] = {0, 2, 4};
    static constexpr int32_t kMany[6] = {1, 0, 3, 2, 5, 4};
    const bool many = count >= 4;
    GuideShow(m_textLabel, !many);
    GuideShow(m_smallTextLabel, many);
    for (int32_t i = 0; i < count; ++i)
    {
        Vec3f slot;
        if (!many)
        {
            slot = m_layoutPositions[static_cast<size_t>(kFew[i])];
        }
        else if (count == 5 && i == 4)
        {
            const Vec3f& a = m_layoutPositions[4];
            const Vec3f& b = m_layoutPositions[5];
            slot = Vec3f((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
        }
        else
        {
            slot = m_layoutPositions[static_cast<size_t>(kMany[i])];
        }
        m_homePositions[static_cast<size_t>(i)] = slot;
        if (CStaticObject3D* picture = m_smallPictures[static_cast<size_t>(i)].get())
        {
            picture->SetPosition3D(slot);
        }
        if (CGUIBaseObject* label = m_smallPictureLabels[static_cast<size_t>(i)])
        {
            label->SetPosition3D(slot);
        }
    }
    s_lastGuidePage = m_currentPage;
}

void CGuideWnd::StepPage(int32_t step)
{
    if (GuideVisible(m_textLabel) || GuideVisible(m_smallTextLabel))
    {
        m_currentPage += step;
        ShowPage();
    }
}

void CGuideWnd::OpenChapter(int32_t n)
{
    const auto found = m_chapterPages.find(n);
    if (found == m_chapterPages.end())
    {
        return;
    }
    m_currentPage = found->second;
    ShowPage();
}

void CGuideWnd::OpenBigPicture(int32_t i)
{
    if (i < 0 || i >= kPictureCount || m_bigPicture == nullptr)
    {
        return;
    }
    // Another picture taken while one is zoomed: the first goes back to its place and the new zoom starts inwards.
    if (m_zoomPicture >= 0 && m_zoomPicture < kPictureCount && m_zoomPicture != i)
    {
        GuideShow(m_smallPictures[static_cast<size_t>(m_zoomPicture)].get(), true);
    }
    m_zoomingOut = 0;
    m_zoomPicture = i;
    m_bigPicture->GetMesh().SetTexture(0, 0, m_pictureTextures[static_cast<size_t>(i)]);
    m_bigPicture->SetVisible(true);
    m_bigPicture->SetPosition3D(m_homePositions[static_cast<size_t>(i)]);
    m_bigPicture->SetScaleX(0.0f);
    m_bigPicture->SetScaleZ(0.0f);
    m_zoom = 0.0f;
    if (m_blackModel != nullptr)
    {
        m_blackModel->SetVisible(true);
        m_blackModel->SetAlpha(0.0f);
    }
    GuideShow(m_closeBigLabel, true);
}

void CGuideWnd::RequestCloseBigPicture()
{
    if (m_zoom >= kZoomCloseFrom)
    {
        m_zoomingOut = 1;
    }
}

void CGuideWnd::StepZoom(float dt)
{
    if (m_zoomPicture < 0 || m_zoomPicture >= kPictureCount || m_bigPicture == nullptr)
    {
        return;
    }
    const size_t k = static_cast<size_t>(m_zoomPicture);
    const Vec3f home = m_homePositions[k];
    const Vec3f way = Sub(m_bigHome, home);
    const float distance = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    // With the two places the same there is no way to travel: the zoom completes at once.
    const float step = distance > 0.0f ? dt * kZoomSpeed / distance : 1.0f;
    CStaticObject3D* small = m_smallPictures[k].get();
    m_zoom += m_zoomingOut != 0 ? -step : step;
    if (m_zoomingOut == 0 && m_zoom >= 1.0f)
    {
        m_zoom = 1.0f;
        m_bigPicture->SetPosition3D(m_bigHome);
        m_bigPicture->SetScaleX(1.0f);
        m_bigPicture->SetScaleZ(1.0f);
        if (m_blackModel != nullptr)
        {
            m_blackModel->SetAlpha(1.0f);
        }
        GuideShow(small, false);
        return;
    }
    if (m_zoomingOut != 0 && m_zoom <= 0.0f)
    {
        m_zoom = 0.0f;
        m_bigPicture->SetPosition3D(m_bigHome);
        m_bigPicture->SetScaleX(0.0f);
        m_bigPicture->SetScaleZ(0.0f);
        GuideShow(small, true);
        m_bigPicture->SetVisible(false);
        GuideShow(m_blackModel, false);
        GuideShow(m_closeBigLabel, false);
        m_zoomPicture = -1;
        m_zoomingOut = 0;
        return;
    }
    const float z = m_zoom;
    m_bigPicture->SetPosition3D(
        Vec3f(z * m_bigHome.x + (1.0f - z) * home.x, z * m_bigHome.y + (1.0f - z) * home.y,
              z * m_bigHome.z + (1.0f - z) * home.z));
    m_bigPicture->SetScaleX((1.0f - z) * m_zoomStartScaleX + z);
    m_bigPicture->SetScaleZ((1.0f - z) * m_zoomStartScaleZ + z);
    if (m_blackModel != nullptr)
    {
        m_blackModel->SetAlpha(z);
    }
    GuideShow(small, false);
}

bool CGuideWnd::Open(int32_t fromPauseMenu)
{
    m_showPhase = 0.0f;
    m_showState = kShowAppearing;
    m_openedFrom = fromPauseMenu;
    for (const std::unique_ptr<CStaticObject3D>& picture : m_smallPictures)
    {
        if (picture != nullptr)
        {
            picture->SetAlpha(0.0f);
        }
    }
    GuideSetText(m_menuButton, GuideText(L"k_extras", L"t_extr_menu_continue_game"));
    m_mouseOverBig = 0;
    SetVisible(true);
    if (s_lastGuidePage == -1)
    {
        ShowContents(true);
    }
    else
    {
        m_currentPage = s_lastGuidePage;
        ShowPage();
    }
    UpdateShowAnimation(0.0f);
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlpha(0.0f);
    return true;
}

bool CGuideWnd::Close()
{
    ClearState();
    m_showPhase = 0.0f;
    m_showState = kShowDisappearing;
    PlayWindowSound(kCloseSound);
    m_featherPush = 0;
    m_gearPower = 0.0f;
    return true;
}

void CGuideWnd::UpdateShowAnimation(float dt)
{
    SShowAnimationStep step;
    if (m_showState == kShowAppearing)
    {
        step = StepAppear(GuideShowConstants(), m_showPhase, dt);
        m_showPhase = step.phase;
        if (step.ended)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            m_featherPush = 0;
        }
    }
    else if (m_showState == kShowDisappearing)
    {
        step = StepDisappear(GuideShowConstants(), m_showPhase, dt);
        m_showPhase = step.phase;
        if (step.ended)
        {
            m_showState = kShowStill;
            SetVisible(false);
            if (g_pGame != nullptr)
            {
                if (m_openedFrom == 1)
                {
                    // The pause menu comes back.
                    g_pGame->OpenModalWindow(L"EscWindow", L"");
                }
                g_pGame->CloseWindow(kWindowName);
            }
        }
    }
    else
    {
        return;
    }
    SetAlpha(step.alpha);
    SetScaleX(step.scale);
    SetScaleZ(step.scale);
    SetPosition3D(step.position);
    // The small pictures are not children of the form: they follow it here.
    for (size_t k = 0; k < m_smallPictures.size(); ++k)
    {
        CStaticObject3D* picture = m_smallPictures[k].get();
        if (picture == nullptr)
        {
            continue;
        }
        picture->SetAlpha(step.alpha);
        picture->SetScaleX(step.scale);
        picture->SetScaleZ(step.scale);
        picture->SetPositionX3D(step.scale * m_homePositions[k].x + step.position.x);
        picture->SetPositionZ3D(step.scale * m_homePositions[k].z + step.position.z);
    }
}

void CGuideWnd::HandleGamepad(float dt, CMouseCursor* cursor)
{
    if (s_lastGuidePage < 0)
    {
        StepMenuPadRepeat(m_repeatTimer, dt);
        int32_t move = 0;
        if (MenuPadDirection(EMenuDirection::Up, m_repeatTimer))
        {
            move = -1;
        }
        else if (MenuPadDirection(EMenuDirection::Down, m_repeatTimer))
        {
            move = 1;
        }
        if (move != 0)
        {
            MenuPadTookOver(m_repeatTimer, cursor, kPadPointerHeight);
            if (!m_focusList.empty())
            {
                const int32_t last = static_cast<int32_t>(m_focusList.size()) - 1;
                m_focusIndex = m_focusIndex < 0 ? 0 : std::clamp(m_focusIndex + move, 0, last);
                for (size_t i = 0; i < m_focusList.size(); ++i)
                {
                    if (m_focusList[i] != nullptr)
                    {
                        m_focusList[i]->SetFocus(static_cast<int32_t>(i) == m_focusIndex);
                    }
                }
            }
        }
        if (MenuPadHasInterfaceControl() && MenuPadReleased(kMenuPadA) && m_focusIndex >= 0 &&
            m_focusIndex < static_cast<int32_t>(m_focusList.size()) &&
            m_focusList[static_cast<size_t>(m_focusIndex)] != nullptr)
        {
            CGUIBaseObject* focused = m_focusList[static_cast<size_t>(m_focusIndex)];
            focused->MouseUp(focused, cursor);
        }
    }
    if (MenuPadReleased(kMenuPadB))
    {
        if (s_lastGuidePage >= 0)
        {
            ShowContents(true);
        }
        else
        {
            Close();
        }
    }
}

int32_t CGuideWnd::Update(float dt, CMouseCursor* cursor)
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
    if (m_mouseOverBig != 0)
    {
        if (GuideVisible(m_bigPicture.get()))
        {
            StepZoom(dt);
        }
        m_mouseOverBig = 0;
        // The big view under the pointer takes the input alone.
        return m_closeBigLabel != nullptr ? m_closeBigLabel->Update(dt, cursor) : 0;
    }
    HandleGamepad(dt, cursor);
    CBaseWindowAnimation::Update(dt, cursor);
    return 0;
}

bool CGuideWnd::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    CBaseWindowAnimation::Render();
    for (const std::unique_ptr<CStaticObject3D>& picture : m_smallPictures)
    {
        if (picture != nullptr)
        {
            picture->Render();
        }
    }
    if (m_hoverPicture >= 0 && m_hoverPicture < kPictureCount &&
        m_smallPictures[static_cast<size_t>(m_hoverPicture)] != nullptr)
    {
        m_smallPictures[static_cast<size_t>(m_hoverPicture)]->RenderAsOverlay(kHoverAlpha);
    }
    m_hoverPicture = -1;
    if (GuideVisible(m_blackModel))
    {
        m_blackModel->Render();
    }
    if (GuideVisible(m_bigPicture.get()))
    {
        m_bigPicture->Render();
    }
    return true;
}

void CGuideWnd::ReLoadTexts()
{
    CBaseWindowAnimation::ReLoadTexts();
    if (m_currentPage >= 1)
    {
        // By ID, as the page was shown: the position in the file differs once the IDs have a gap.
        if (const SGuidePage* page = FindPage(m_currentPage))
        {
            if (m_pageLabel != nullptr && !m_pageLabel->GetText().empty())
            {
                m_pageLabel->SetText(GuideNumber(page->id).c_str());
            }
            ApplyPageText(*page);
        }
    }
    GuideSetText(m_menuButton, GuideText(L"k_extras", L"t_extr_menu_continue_game"));
}

} // namespace qorgame
