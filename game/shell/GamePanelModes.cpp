// The panel's faces: the mode words the scenes send, the mode stack, the slide that moves the panel out of the way
// around dialogues, the dialogues the panel runs itself, the texts a mode shows, and the reset for a new game.

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "app/EngineGlobals.h"
#include "core/DebugLog.h"
#include "input/DeviceBackLightWinClassic.h"
#include "gui/GUILabel.h"
#include "input/BaseInputMouse.h"
#include "logic/LogicGlobals.h"
#include "objects/ObjectInput.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "play/BaseEpisod.h"
#include "play/Dialog.h"
#include "play/Logic.h"
#include "play/PlayLinks.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelCompanions.h"
#include "shell/GamePanelItemsShared.h"
#include "shell/ShellWindows.h"
#include "sound/GameSoundSystem.h"
#include "text/TextManager.h"

namespace
{

std::shared_ptr<CShellDialogWindow> DialogWindow()
{
    return g_pGame != nullptr ? CGame::GetWindow<CShellDialogWindow>(L"DialogInterface") : nullptr;
}

void SetLook(int32_t look)
{
    if (std::shared_ptr<CShellDialogWindow> window = DialogWindow())
    {
        window->SetLook(look);
    }
}

void Show(qorgame::CGUIBaseObject* object, bool on)
{
    if (object != nullptr)
    {
        object->SetVisible(on);
    }
}

void SetLabel(qorgame::CGUILabel* label, const std::wstring& text)
{
    if (label != nullptr)
    {
        label->SetText(text.c_str());
    }
}

bool EqualNoCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
           });
}

// The developer fast play stops where its switch says: normal speed, no fast play, the plain cursor.
void StopFastPlay()
{
    qorgame::GameSpeed = 1.0f;
    qorgame::DebugSkipMode = 0;
    g_pCurrentCursor = g_pMouseCursor;
}

} // namespace

void CGamePanel::SetPanelMode(const std::wstring& mode, const std::wstring& text, const std::wstring& option,
                              const std::wstring& option2)
{
    std::shared_ptr<CLogicHelpMessageWindowLink> help =
        g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pHelpMessageWindow : nullptr;
    const int32_t oldMode = m_eMode;
    auto endHelpMessage = [&help]() {
        if (help)
        {
            help->EndCurrentMessage();
        }
    };
    // Entering a hidden-object face from outside the mini-games ends the hint logic's push-list wait.
    auto leaveMiniGame = [oldMode](int32_t same) {
        if (oldMode != 2 && oldMode != 11 && oldMode != same && oldMode != 12)
        {
            qorgame::HintPushListOpen = 0;
        }
    };
    auto stopAtHog = []() {
        if (qorgame::SkipHog)
        {
            StopFastPlay();
        }
    };
    auto stopAtMiniGame = []() {
        if (qorgame::SkipMiniGames)
        {
            StopFastPlay();
        }
    };
    auto startHogList = [this](int32_t newMode, const wchar_t* kind, const std::wstring& listName) {
        m_eMode = newMode;
        const std::wstring name = listName.empty() ? m_sHogListName : listName;
        if (m_pEpisode != nullptr)
        {
            m_pEpisode->PrepareHogList(kind, name);
        }
        SetHogList(name);
        m_fPushFade = 0.0f;
        for (SHogLine& line : m_vecHogLines)
        {
            line.fAlpha = 0.0f;
        }
    };
    auto miniGameText = [this, &text](qorgame::CGUILabel* label, bool checked) {
        std::wcsncpy(m_keyMiniGameText.m_KeyText, L"k_minigame", 99);
        std::wcsncpy(m_keyMiniGameText.m_NameText, text.c_str(), 99);
        m_keyMiniGameText.m_NameText[99] = L'\0';
        const wchar_t* found = qorgame::CGlobalTextManagerGetInstance()->GetText(m_keyMiniGameText);
        const std::wstring shown = found != nullptr ? found : L"";
        if (checked && shown.size() <= 1)
        {
            QOR_LOG_WARNING("", L"No text for the mini-game [%ls]", text.c_str());
        }
        SetLabel(label, shown);
    };
    auto reloadButton = [this, &option]() { Show(m_pBReload, option != L"no_reload"); };

    if (mode == L"push")
    {
        m_eMode = 0;
    }
    else if (mode == L"hog")
    {
        leaveMiniGame(1);
        stopAtHog();
        startHogList(1, L"hog", text);
    }
    else if (mode == L"hog_same_predmet")
    {
        leaveMiniGame(10);
        stopAtHog();
        m_sHogSameName = text;
        std::wstring listName = m_sHogListName;
        const size_t cut = text.find(L"_hog_same_predmet");
        if (cut != std::wstring::npos)
        {
            const std::wstring name = text.substr(0, cut);
            qorgame::SLogicValue* value = nullptr;
            if (qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.FindValue(L"hog", name, value))
            {
                listName = name;
            }
        }
        startHogList(10, L"hog", listName);
    }
    else if (mode == L"minigame")
    {
        stopAtMiniGame();
        ReturnHeldItem(1);
        g_fSkipRechargeTimer = 0.0f;
        m_eMode = 2;
        miniGameText(m_pTextMiniGame, true);
        reloadButton();
    }
    else if (mode == L"minigame_hint")
    {
        stopAtMiniGame();
        ReturnHeldItem(1);
        m_eMode = 12;
        miniGameText(m_pTextMiniGame, true);
    }
    else if (mode == L"minigame_push")
    {
        stopAtMiniGame();
        ReturnHeldItem(1);
        if (option2 == L"restart")
        {
            g_fSkipRechargeTimer = 0.0f;
        }
        m_eMode = 11;
        miniGameText(m_pTextMiniGamePush, true);
        SetHogList(std::wstring());
        reloadButton();
    }
    else if (mode == L"minigame_extr")
    {
        g_fSkipRechargeTimer = 0.0f;
        m_eMode = 2;
        miniGameText(m_pTextMiniGame, false);
        reloadButton();
    }
    else if (mode == L"dialog")
    {
        StopHintMarks();
        m_eMode = 3;
        SetLook(0);
        endHelpMessage();
        m_fDialogDelay = 3.0f;
    }
    else if (mode == L"hpush")
    {
        stopAtHog();
        m_eMode = 4;
        m_nHpush = 0;
        m_fPushFade = 0.0f;
    }
    else if (mode == L"hog2")
    {
        stopAtHog();
        startHogList(5, L"hog2", text);
    }
    else if (mode == L"hpush_form")
    {
        leaveMiniGame(6);
        stopAtHog();
        m_eMode = 6;
        m_nHpush = 0;
        m_fPushFade = 0.0f;
    }
    else if (mode == L"dialog2")
    {
        ClearHintMarks();
        StopHintMarks();
        m_eMode = 7;
        SetLook(1);
        endHelpMessage();
    }
    else if (mode == L"dialog_gp_down")
    {
        ClearHintMarks();
        m_eMode = 8;
        endHelpMessage();
        m_fSlide = 0.0f;
    }
    else if (mode == L"dialog_gp_up")
    {
        ClearHintMarks();
        m_eMode = 9;
        endHelpMessage();
        m_fSlide = 0.0f;
        // Out of view first, so the slide always comes in from below.
        for (const SSlideRecord& record : m_vecSlide)
        {
            if (record.pObject != nullptr)
            {
                const float s = static_cast<float>(record.nSign);
                record.pObject->SetPosition3D(qorgame::Vec3f(record.vBase.x + s * record.vDir.x,
                                                             record.vBase.y + s * record.vDir.y,
                                                             record.vBase.z + s * record.vDir.z));
            }
        }
        if (m_pAnim)
        {
            m_pAnim->SetHiddenPositions();
        }
    }
    else if (mode == L"dialog_dark" || mode == L"dialog_dark_up" || mode == L"dialog_dark_down")
    {
        ClearHintMarks();
        m_eMode = 7;
        SetLook(mode == L"dialog_dark" ? 2 : mode == L"dialog_dark_up" ? 3 : 4);
    }

    // The strip follows the face: the push mode's row of offered items on entering it (each item in a place of its
    // own, however many came before), the pages again on leaving it, so no entry stays where the other face put it.
    if (m_eMode == kPanelModeMiniGamePush && oldMode != kPanelModeMiniGamePush)
    {
        ScrollItems(0);
    }
    else if (m_eMode != kPanelModeMiniGamePush && oldMode == kPanelModeMiniGamePush)
    {
        ScrollItems(std::max(0, m_nItems - gamepanelitems::kVisible));
    }

    UpdateRecharge(0.0f);
    m_fNotReadyHintTime = 0.0f;
    m_fNotReadySkipTime = 0.0f;
}

void CGamePanel::PushPanelMode(int32_t value)
{
    if (value != -1)
    {
        m_vecModeStack.push_back(value);
    }
    else if (!m_vecModeStack.empty())
    {
        m_vecModeStack.pop_back();
    }
}

bool CGamePanel::IsDialogMode()
{
    return m_eMode == 3 || m_eMode == 7 || m_eMode == 8 || m_eMode == 9;
}

void CGamePanel::SetModeText(const std::wstring& text)
{
    switch (m_eMode)
    {
    case 1:
        SetLabel(m_pHogListCount, text);
        break;
    case 2:
    case 10:
    case 12:
        SetLabel(m_pTextMiniGame, text);
        break;
    case 11:
        SetLabel(m_pTextMiniGamePush, text);
        break;
    default:
        break;
    }
}

void CGamePanel::SetHogLineText(const std::wstring& name, const std::wstring& text)
{
    for (SHogLine& line : m_vecHogLines)
    {
        if (EqualNoCase(line.sName, name))
        {
            if (line.pLabel)
            {
                line.pLabel->SetText(text.c_str());
            }
            return;
        }
    }
}

std::wstring CGamePanel::GetHogLineText(const std::wstring& name)
{
    for (SHogLine& line : m_vecHogLines)
    {
        if (EqualNoCase(line.sName, name))
        {
            return line.pLabel ? line.pLabel->GetText() : std::wstring();
        }
    }
    return std::wstring();
}

void CGamePanel::AddToSlideList(qorgame::CBaseGeometryObject* object, int32_t sign)
{
    if (object == nullptr)
    {
        return;
    }
    SSlideRecord record;
    record.pObject = object;
    record.nSign = sign;
    record.vDir = qorgame::Vec3f(0.0f, 0.0f, m_fSlideDistance);
    m_vecSlide.push_back(record);
}

void CGamePanel::BuildSlideList()
{
    m_vecSlide.clear();
    qorgame::CBaseGeometryObject* const objects[] = {
        m_pRightTop,      m_pBMenu,          m_pBHint,        m_pBHintDisable,        m_pBSkip,
        m_pBSkipDisable,  m_pTipsMiniGame,   m_pTextMiniGame, m_pBMove,               m_pZoneCenter.get(),
        m_pZoneCenterHog.get(), m_pZoneUp.get(), m_pZoneRight.get(), m_pZoneLeft.get(), m_pHogNameExtra.get(),
        m_pBLockClose,    m_pBLockOpen,      m_pHogListCountBack, m_pHogListCount};
    for (qorgame::CBaseGeometryObject* object : objects)
    {
        AddToSlideList(object, -1);
    }
    for (SHogLine& line : m_vecHogLines)
    {
        AddToSlideList(line.pLabel.get(), -1);
    }
    if (m_pAnim)
    {
        m_pAnim->RegisterSlideObjects();
    }
}

void CGamePanel::StartDialog(const std::wstring& file)
{
    m_pDialog = std::make_shared<CDialog>();
    if (!m_pDialog->LoadFromXml(file))
    {
        m_pDialog.reset();
    }
}

void CGamePanel::StopDialog()
{
    if (m_pDialog)
    {
        m_pDialog->m_bRun = false;
        m_pDialog->m_CueFlash = 0.0f;
    }
}

void CGamePanel::RunDialog()
{
    if (m_pDialog)
    {
        m_pDialog->m_bRun = true;
    }
}

void CGamePanel::UpdateDialogFrame(float dt, qorgame::CMouseCursor* cursor)
{
    if (qorcore::CBaseDeviceBackLight* light = qorcore::CGlobalDeviceBackLightGetInstance())
    {
        light->On();
    }
    CBaseEpisod* episode = gamepanelitems::Episod(*this);
    std::shared_ptr<CShellDialogWindow> window = DialogWindow();
    // Held for the frame: the window or an action may let go of the panel's reference.
    const std::shared_ptr<CDialog> dialog = m_pDialog;
    if (dialog && dialog->m_bRun)
    {
        dialog->Update(dt, episode);
        if (window)
        {
            std::wstring text;
            int32_t speaker = 0;
            for (const SDialogLine& line : dialog->m_vLines)
            {
                if (line.Time1 <= dialog->m_Time && dialog->m_Time <= line.Time2)
                {
                    text = line.Text;
                    speaker = line.CharacterId;
                    break;
                }
            }
            window->ShowCue(text, speaker);
        }
    }
    bool finished = false;
    if (window)
    {
        window->Update(dt, cursor);
        finished = window->IsFinished();
    }
    // Only an active fast play (other than its cut-scene skip) ends the dialogue by itself; normal play waits.
    if (dialog && (finished || (qorgame::DebugSkipMode != 0 && qorgame::DebugSkipMode != 5)))
    {
        dialog->Finish(episode);
        dialog->m_bFinished = true;
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        if (player.CurrentEpisode == 0)
        {
            player.FinishState1 = 1;
        }
        else if (player.CurrentEpisode == 1)
        {
            player.FinishState2 = 1;
        }
    }
    if (m_fDialogDelay > 0.0f)
    {
        m_fDialogDelay -= dt;
        return;
    }
    qorcore::CBaseInputMouse* mouse = qorgame::GetObjectMouse();
    if (dialog && !dialog->m_bFinished && mouse != nullptr && mouse->IsButton(0, 1))
    {
        if (dialog->m_bRun && dialog->m_CueFlash <= 0.0f)
        {
            const bool later = std::any_of(dialog->m_vSkipTimes.begin(), dialog->m_vSkipTimes.end(),
                                           [&dialog](float t) { return t > dialog->m_Time; });
            if (later)
            {
                dialog->Skip(episode);
            }
            else
            {
                dialog->m_bFinished = true;
                dialog->Finish(episode);
            }
        }
        if (window)
        {
            window->TakeDialog(dialog);
        }
    }
}

void CGamePanel::UpdateSlideFrame(float dt)
{
    m_fSlide = std::min(m_fSlide + dt * m_fSlideSpeed, 1.0f);
}

void CGamePanel::ResetForNewGame()
{
    if (m_pAnim)
    {
        SyncLayoutFromAnim();
    }
    std::shared_ptr<CLogicHelpMessageWindowLink> help;
    std::shared_ptr<CLogicMapLink> map;
    std::shared_ptr<CLogicDnevnikLink> diary;
    if (g_pCurrentLogic != nullptr)
    {
        help = g_pCurrentLogic->m_pHelpMessageWindow;
        map = g_pCurrentLogic->m_pMap;
        diary = g_pCurrentLogic->m_pDnevnik;
    }

    ResetRechargeTimes();
    SetPanelMode(L"push", L"", L"", L"");

    UpdateRecharge(0.0f);
    UpdateItems(0.0f, nullptr);
    m_pHeldModel = nullptr;
    m_pHeldAttached = nullptr;
    m_bHeldFromList = 0;
    m_sHeldName.clear();

    for (int32_t i = 0; i < gamepanelitems::ListCount(m_nHpush); ++i)
    {
        if (m_apHpush[static_cast<size_t>(i)])
        {
            m_apHpush[static_cast<size_t>(i)]->FreeModels();
        }
    }
    for (int32_t i = 0; i < gamepanelitems::ListCount(m_nHog2Push); ++i)
    {
        if (m_apHog2Push[static_cast<size_t>(i)])
        {
            m_apHog2Push[static_cast<size_t>(i)]->FreeModels();
        }
    }
    for (int32_t i = 0; i < gamepanelitems::ListCount(m_nItems); ++i)
    {
        if (m_apItems[static_cast<size_t>(i)])
        {
            m_apItems[static_cast<size_t>(i)]->FreeModels();
        }
    }
    m_nHpush = 0;
    m_nHog2Push = 0;
    m_nItems = 0;

    RebuildItems(0, std::wstring(), 0, 0, std::wstring(), 0, false);
    m_vecReturning.clear();
    m_sHogListName.clear();
    SetHogList(std::wstring());

    UpdateRecharge(0.0f);

    ClearHintMarks();
    StopHintMarks();
    for (SHintMark& mark : m_aHintMarks)
    {
        mark.eState = 0;
        mark.bRunning = 0;
    }
    m_fPushFade = 1.0f;
    // The panel's slide starts where the program's first game starts it: frozen where the last game left it (the
    // logic stops updating the panel as it leaves for the menu), it would carry on from there.
    m_fSlideY = 0.0f;
    m_fSlideVel = 0.0f;
    m_fSlideAccel = 0.0f;
    m_eSlideState = 0;
    m_eSlideStatePrev = 0;

    if (m_pMagicMachineMove)
    {
        m_pMagicMachineMove->Hide();
    }
    if (m_pBookKSMove)
    {
        // A page still flying to the diary lands now, so the new game starts without it.
        m_pBookKSMove->Hide();
        m_pBookKSMove->EndFlight(m_pEpisode);
    }
    if (m_pCollectionMove)
    {
        m_pCollectionMove->Hide();
        m_pCollectionMove->StopEffect();
    }
    if (m_pGhostObjectMove)
    {
        m_pGhostObjectMove->Hide();
        m_pGhostObjectMove->StopEffect();
    }
    if (m_pTaskMove)
    {
        m_pTaskMove->Hide();
    }
    // The map and diary buttons follow these fades; a window left half open must not keep its button lit.
    if (map)
    {
        map->SetFade(0.0f);
    }
    if (diary)
    {
        diary->SetFade(0.0f);
    }

    m_pDialog.reset();
    m_vecExitArrows.clear();
    m_vecModeStack.clear();
    m_bShowExits = 0;
    m_fShowExitsTime = 0.0f;
    g_bItemTakenWithGamepad = false;
    m_nSelected = -1;
    m_fGearRate = 18.0f;
    m_vGearOffset = qorgame::Vec3f(91.0f, 0.0f, -19.0f);

    if (help)
    {
        help->EndCurrentMessage();
    }
    const int32_t part = qorgame::GetCurrentPlayer().CurrentEpisode;
    if ((part == 3 || part == 4) && m_pBonusGameWindow)
    {
        m_pBonusGameWindow->Reset();
    }

    if (m_pBLockClose != nullptr)
    {
        m_pBLockClose->SetAlpha(0.0f);
    }
    if (m_pBLockOpen != nullptr)
    {
        m_pBLockOpen->SetAlpha(0.0f);
    }
    qorgame::HintPushListOpen = 0;
    qorgame::HintRepeatPicks = 0;
    g_fTimeSinceHint = 0.0f;
    if (m_pAnim)
    {
        m_pAnim->OnEpisodeChanged(m_pEpisode);
    }
    m_fNotReadyHintTime = 0.0f;
    m_fNotReadySkipTime = 0.0f;

    ReInitOnChangeActiveTouch();
}
