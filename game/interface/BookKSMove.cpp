#include "interface/BookKSMove.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "interface/CongratulationsMenu.h"
#include "interface/FoundNotices.h"
#include "interface/OkNoticeWindow.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{
constexpr float kBookPi = 3.14159265358979f;
constexpr float kFlightBulge = 0.55f;
constexpr uint32_t kFlyFormFlags = 0x10001;
constexpr uint32_t kFlyModelFlags = 0x10009;
constexpr int32_t kDataOfThePart = 2;
const Vec3f kDiaryPoint(-595.0f, 100.0f, -290.0f);
const Vec3f kBigDiaryPoint(-495.0f, 100.0f, -290.0f);

SSlideNoticeLook BookLook()
{
    SSlideNoticeLook look;
    look.windowChild = L"window";
    look.leftSide = false;
    look.openSounds = {L"I_BookKSMoveMenu"};
    look.closeSound = L"I_BookKSMoveMenu_close";
    return look;
}

// The design point moved by the screen's extra room: it keeps its distance to the bottom-left corner.
Vec3f OnScreen(const Vec3f& point)
{
    return Vec3f(point.x - NoticeOffsetX(), point.y, point.z - NoticeOffsetZ());
}

Vec3f Blend(const Vec3f& a, const Vec3f& b, float h)
{
    return Vec3f(a.x * (1.0f - h) + b.x * h, a.y * (1.0f - h) + b.y * h, a.z * (1.0f - h) + b.z * h);
}

} // namespace

CBookKSMove::CBookKSMove() : CFoundNoticeForm(BookLook(), kTextGroup), m_vTarget(kDiaryPoint) {}

CBookKSMove::~CBookKSMove() = default;

bool CBookKSMove::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    std::vector<SNoticeElement>& elements =
        BeginElements(kElementCount, L"icobottom", L"closewindow", L"bookkstext", L"bookkscount");
    elements[5].pBack = m_notice.FindBack(L"ico");
    m_notice.EndLoad();
    m_vFlightEnd = OnScreen(m_vTarget);
    return result;
}

bool CBookKSMove::ReInitChangeFov()
{
    m_notice.ReInitChangeFov();
    m_vFlightEnd = OnScreen(m_vTarget);
    return true;
}

bool CBookKSMove::ReleaseElements(int32_t mode)
{
    m_pFlyForm.reset();
    m_pFlyModel.reset();
    m_bFlying = false;
    m_fFlight = 0.0f;
    return CFoundNoticeForm::ReleaseElements(mode);
}

std::wstring CBookKSMove::CountText()
{
    const std::vector<std::wstring>& pages = GetCurrentPlayer().GetCurrentEpisode().BookPages;
    wchar_t count[32];
    std::swprintf(count, 32, L"%i/%i", static_cast<int>(pages.size()), static_cast<int>(kPageCount));
    return count;
}

void CBookKSMove::TakeRegionOffset(CSceneEpisodeLink* episode)
{
    m_fRegionOffset = 0.0f;
    if (episode == nullptr)
    {
        return;
    }
    const int32_t type = episode->GetActiveSceneRegionType(episode->GetTopLevelName());
    if (type == 1 || type == 4 || type == 5 || type == 6)
    {
        // A zoomed region sits higher on the screen, the more so on screens lower than the design height.
        m_fRegionOffset = 50.0f;
        if (FovY < MinViewHeight)
        {
            m_fRegionOffset += (MinViewHeight - FovY) * 5.0f / 128.0f;
        }
    }
}

bool CBookKSMove::Show(CSceneEpisodeLink* episode)
{
    StartShow();
    TakeRegionOffset(episode);
    SetTexts();

    if (g_pGame != nullptr)
    {
        CGame::AddAchievementProgress(kPageCount, kPageCount);
    }
    SInfoPlayer& player = GetCurrentPlayer();
    const size_t pages = player.GetCurrentEpisode().BookPages.size();
    const bool tutor = player.Difficulty.Tutor;
    if (pages == 1)
    {
        RunFoundAction(episode, L"a_hide_HintMagicMachine");
        if (tutor)
        {
            OpenCongratulationsPopup(L"t_title_mm", L"t_text_mm");
        }
    }
    if (pages == static_cast<size_t>(kPageCount) && tutor)
    {
        OpenCongratulationsPopup(L"t_title_mm_all", L"t_text_mm_all");
    }

    RefreshBonusGameCounters();

    ReInitChangeFov();
    SetVisible(true);
    return true;
}

void CBookKSMove::StartFlight(CSceneEpisodeLink* episode, bool, const std::wstring& form,
                              const std::wstring& modelFile, const std::wstring& modelName)
{
    if (m_bFlying)
    {
        EndFlight(episode);
    }
    m_notice.Start(1.0f);
    TakeRegionOffset(episode);

    m_vTarget = kDiaryPoint;
    if (modelName == kBigDiary)
    {
        m_vTarget = kBigDiaryPoint;
        RunFoundAction(episode, L"a_paused_HintOpenDiary");
    }
    m_bFlying = true;
    m_fFlight = 0.0f;

    if (!form.empty())
    {
        std::wstring path = form + L".xml";
        if (g_pCurrentLogic != nullptr)
        {
            g_pCurrentLogic->GetResourcePath(path, 0, form + L".xml", kDataOfThePart, false);
        }
        m_pFlyForm = std::make_unique<CGUIForm>();
        if (!m_pFlyForm->Load(path.c_str(), kFlyFormFlags))
        {
            QOR_LOG_ERROR("", L"CBookKSMove::StartFlight. Load form %ls.", path.c_str());
            m_pFlyForm.reset();
        }
        if (m_pFlyForm)
        {
            m_vFormStart = m_pFlyForm->GetPosition3D();
            m_vFormStart.z += m_fRegionOffset;
            m_pFlyForm->SetPosition3D(m_vFormStart);
        }
    }
    if (!modelFile.empty() && !modelName.empty())
    {
        const std::wstring file = modelFile + L".QORM";
        m_pFlyModel = std::make_unique<CStaticObject3D>();
        if (!m_pFlyModel->LoadModel(file.c_str(), modelName.c_str(), kFlyModelFlags))
        {
            QOR_LOG_ERROR("", L"CBookKSMove::StartFlight. Load model %ls from %ls.", modelName.c_str(), file.c_str());
            m_pFlyModel.reset();
        }
        if (m_pFlyModel)
        {
            m_vModelStart = m_pFlyModel->GetPosition3D();
            m_vModelStart.z += m_fRegionOffset;
            m_pFlyModel->SetPosition3D(m_vModelStart);
        }
    }
    m_vFlightEnd = OnScreen(m_vTarget);
}

bool CBookKSMove::Hide()
{
    m_notice.m_fPhase = 0.0f;
    return CFoundNoticeForm::Hide();
}

bool CBookKSMove::EndFlight(CSceneEpisodeLink* episode)
{
    if (m_pFlyModel)
    {
        const wchar_t* name = m_pFlyModel->GetMesh().GetNameModel();
        if (name != nullptr && std::wcscmp(name, kBigDiary) == 0)
        {
            GetCurrentPlayer().GetCurrentEpisode().DnevnikEnabled = true;
            RunFoundAction(episode, L"a_reload_HintOpenDiary");
        }
    }
    m_fFlight = 0.0f;
    m_bFlying = false;
    m_pFlyForm.reset();
    m_pFlyModel.reset();
    m_vFormStart = Vec3f();
    m_vModelStart = Vec3f();
    m_vFlightEnd = Vec3f();
    return true;
}

void CBookKSMove::UpdateFlight(CSceneEpisodeLink* episode, float dt)
{
    if (!m_bFlying)
    {
        return;
    }
    if (m_fFlight >= 1.0f)
    {
        EndFlight(episode);
        return;
    }
    m_fFlight += dt / kFlightSeconds;
    const float u = m_fFlight;
    const float scaleX = std::max(0.0f, 1.0f - 1.1f * u);
    const float scaleZ = std::max(0.0f, 1.0f - u);
    const float h = (1.0f - std::cos(u * kBookPi)) * 0.5f;
    const Vec3f end = m_vFlightEnd;
    auto fly = [&](CBaseGeometryObject& object, const Vec3f& start) {
        const float dx = start.x - end.x;
        const float dz = start.z - end.z;
        // The bulge away from the straight path grows with the distance and peaks halfway.
        const float a = 2.0f * h * (1.0f - h) * std::sqrt(dx * dx + dz * dz) * kFlightBulge;
        Vec3f position = Blend(start, end, h);
        position.x += a;
        position.y += a;
        position.z += a;
        object.SetPosition3D(position);
        object.SetScaleX(scaleX);
        object.SetScaleZ(scaleZ);
    };
    if (m_pFlyForm)
    {
        fly(*m_pFlyForm, m_vFormStart);
    }
    if (m_pFlyModel)
    {
        fly(*m_pFlyModel, m_vModelStart);
    }
}

bool CBookKSMove::RenderFlight()
{
    if (m_bFlying)
    {
        if (m_pFlyModel)
        {
            m_pFlyModel->Render();
        }
        if (m_pFlyForm)
        {
            m_pFlyForm->Render();
        }
    }
    return true;
}

void CBookKSMove::AddPage(const std::wstring& name, int32_t slot)
{
    SInfoPlayer& player = GetCurrentPlayer();
    if (slot < 0 || static_cast<size_t>(slot) >= player.Episodes.size())
    {
        QOR_LOG_WARNING("", L"CBookKSMove::AddPage. No save slot %i.", static_cast<int>(slot));
        return;
    }
    SEpisodeSaveInfo& record = player.Episodes[static_cast<size_t>(slot)];
    if (std::find(record.BookPages.begin(), record.BookPages.end(), name) != record.BookPages.end())
    {
        return;
    }
    record.BookPages.push_back(name);
    record.BookPage = static_cast<int32_t>(record.BookPages.size());
}

Vec3f CBookKSMove::GetDiaryTarget()
{
    m_vTarget = kDiaryPoint;
    return OnScreen(m_vTarget);
}

bool CBookKSMove::IsCursorOverItems(CMouseCursor* cursor)
{
    return cursor != nullptr && m_notice.IsCursorOverBacks(cursor);
}

std::shared_ptr<CGamePanelBookNotice> MakeBookKSMove()
{
    return std::make_shared<CBookKSMove>();
}

} // namespace qorgame
