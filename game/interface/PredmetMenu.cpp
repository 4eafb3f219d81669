#include "interface/PredmetMenu.h"

#include <cmath>
#include <cwchar>
#include <vector>

#include "core/DebugLog.h"
#include "core/Random.h"
#include "gui/GUILabel.h"
#include "input/BaseInputMouse.h"
#include "interface/OkNoticeWindow.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "play/Logic.h"
#include "render/BaseRenderSystem.h"
#include "saves/InfoPlayer.h"
#include "sound/GameSoundSystem.h"

namespace qorgame
{

namespace
{

const wchar_t* const kPredmetMenuSource = L"GameSource\\Source\\Interface\\windows\\PredmetMenu";
constexpr float kHalfPi = 1.57079632679f;
constexpr uint32_t kWorldTransform = 256;
constexpr uint32_t kOkClick = 0x10;
constexpr int kMouseLeft = 0;
constexpr int kMouseWentDown = 1;
constexpr int kMouseWentUp = 4;
constexpr int kSoundPlaying = 0;
constexpr int kCountTextRender = 1;

// A press seen while the counter stood still; only its release sends the item away.
float g_predmetMenuPress = 0.0f;

std::wstring FormatWide(const wchar_t* format, int32_t a, int32_t b)
{
    wchar_t text[64];
    const int written = std::swprintf(text, sizeof(text) / sizeof(text[0]), format, a, b);
    return written > 0 ? std::wstring(text) : std::wstring();
}

// The item's model and panel text, from the first table that has the name.
struct SFoundItem
{
    bool push = false;
    qorcore::CMesh* model = nullptr;
    const std::wstring* text = nullptr;
};

bool FindItem(const std::wstring& name, SFoundItem& item)
{
    if (g_pCurrentLogic == nullptr)
    {
        return false;
    }
    if (auto push = g_pCurrentLogic->m_PredmetsPush.find(name); push != g_pCurrentLogic->m_PredmetsPush.end())
    {
        item = {true, push->second.Model.get(), &push->second.TextPanel};
        return true;
    }
    if (auto region = g_pCurrentLogic->m_PredmetsRegion.find(name); region != g_pCurrentLogic->m_PredmetsRegion.end())
    {
        item = {false, region->second.Model.get(), &region->second.TextPanel};
        return true;
    }
    if (auto back = g_pCurrentLogic->m_PredmetsBack.find(name); back != g_pCurrentLogic->m_PredmetsBack.end())
    {
        item = {false, back->second.Model.get(), &back->second.TextPanel};
        return true;
    }
    return false;
}

// An index into n names from the generator; n itself (r at its maximum) picks nothing.
size_t RandomPick(size_t n)
{
    const double r = static_cast<double>(qorcore::Rand()) / static_cast<double>(qorcore::kRandMax);
    return static_cast<size_t>(static_cast<double>(n) * r);
}

} // namespace

SPredmetCountLook PredmetCountLook(int32_t count, int32_t total)
{
    static const SRGBColor kPartial(1.0f, 0.2078f, 0.2078f, 1.0f);
    static const SRGBColor kFull(1.0f, 1.0f, 1.0f, 1.0f);
    SPredmetCountLook look;
    if (count >= 1 && total > count)
    {
        look = {true, FormatWide(L"%i/%i", count, total), kPartial};
    }
    else if (count >= 2)
    {
        look = {true, std::to_wstring(count), kFull};
    }
    return look;
}

CPredmetMenu::CPredmetMenu() = default;

// The base's destructor deletes the dim and releases the form; the model clone goes with its member.
CPredmetMenu::~CPredmetMenu() = default;

float CPredmetMenu::GetPressFlag()
{
    return g_predmetMenuPress;
}

bool CPredmetMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);

    m_okButton = GetChild(L"BOk");
    m_nameLabel = dynamic_cast<CGUILabel*>(GetChild(L"Text"));
    m_countLabel = dynamic_cast<CGUILabel*>(GetChild(L"LTextCountPredmets"));
    if (m_countLabel != nullptr)
    {
        m_countLabel->SetTypeTextRender(kCountTextRender);
        m_countLabel->SetVisible(false);
    }
    m_showState = kStill;
    m_predmetName.clear();
    m_predmetCount = 0;

    qormath::Mat4<float> place;
    qorcore::CBaseRenderSystem* render = GetObjectRenderSystem();
    if (render == nullptr || !render->GetMatrixTransform(place, kObjectPlaceFile, std::wstring(kObjectPlaceName)))
    {
        QOR_LOG_ERROR_FROM("", kPredmetMenuSource, L"Load transform for panel object");
        return false;
    }
    m_objectPlace = Vec3f(place.m[3][0], place.m[3][1], place.m[3][2]);
    return result;
}

void CPredmetMenu::HideCountLabel()
{
    if (m_countLabel != nullptr)
    {
        m_countLabel->SetText(L"");
        m_countLabel->SetVisible(false);
    }
}

void CPredmetMenu::SetCountLabel(int32_t count, int32_t total, bool show)
{
    if (m_countLabel == nullptr)
    {
        return;
    }
    const SPredmetCountLook look = PredmetCountLook(count, total);
    if (!look.shown)
    {
        return;
    }
    m_countLabel->SetText(look.text.c_str());
    m_countLabel->SetColorText(look.colour);
    if (show)
    {
        m_countLabel->SetVisible(true);
    }
}

void CPredmetMenu::CloneModel(qorcore::CMesh* model)
{
    m_model.Release(0);
    if (model != nullptr && m_model.Clone(*model, kCloneFlags))
    {
        m_model.SetAllTypeSmooth(kSmoothMoving);
    }
}

void CPredmetMenu::SetNameText(const std::wstring& text)
{
    if (m_nameLabel != nullptr)
    {
        m_nameLabel->SetText(text.c_str());
    }
}

bool CPredmetMenu::SetPredmet(const std::wstring& name, int32_t count)
{
    HideCountLabel();

    SFoundItem item;
    if (!FindItem(name, item))
    {
        QOR_LOG_ERROR_FROM("", kPredmetMenuSource, L"SetPredmet. No find logic push or region or back predmet.");
        return false;
    }
    if (item.push)
    {
        SetCountLabel(count, GetCurrentPlayer().GetPredmetTotal(name), true);
    }
    CloneModel(item.model);
    m_predmetName = name;
    m_predmetCount = item.push ? count : 1;
    SetNameText(*item.text);

    m_modelMatrix.Identity();
    m_modelMatrix.m[3][0] = m_objectPlace.x;
    m_modelMatrix.m[3][1] = m_objectPlace.y;
    m_modelMatrix.m[3][2] = m_objectPlace.z;
    ClearState();

    m_showState = kAppearing;
    m_showPhase = 0.0f;
    SetScale(0.5f, 1.0f, 0.5f);
    m_model.SetAlphaAll(0.0f);
    m_modelMatrix.m[0][0] = 0.5f;
    m_modelMatrix.m[2][2] = 0.5f;
    m_modelMatrix.m[3][0] = 0.5f * m_objectPlace.x;
    m_modelMatrix.m[3][2] = 0.5f * m_objectPlace.z + 50.0f;
    if (m_countLabel != nullptr)
    {
        m_countLabel->SetPosition3D(
            Vec3f(0.5f * m_objectPlace.x, m_objectPlace.y + 1.0f, 0.5f * m_objectPlace.z + 50.0f));
    }

    PlayWindowSound(kOpenSound);
    Show(0);
    SetAlphaWithDim(0.0f, 0.0f);
    g_predmetMenuPress = 0.0f;
    return true;
}

void CPredmetMenu::UpdateShowAnimation(float dt)
{
    float s = 1.0f;
    if (m_showState == kAppearing)
    {
        m_showPhase += kShowSpeed * dt;
        float c = 0.0f;
        if (m_showPhase > kHalfPi)
        {
            m_showPhase = kHalfPi;
            m_showState = kStill;
            m_model.SetAllTypeSmooth(kSmoothStill);
            m_featherPush = 0;
            PlayFoundSound();
            c = 1.0f;
        }
        else
        {
            c = std::sin(m_showPhase);
        }
        s = 0.5f + 0.5f * c;
        m_model.SetAlphaAll(c);
        SetAlphaWithDim(c, 0.0f);
    }
    else if (m_showState == kDisappearing)
    {
        m_showPhase += kShowSpeed * dt;
        float c = 0.0f;
        if (m_showPhase > kHalfPi)
        {
            m_showPhase = kHalfPi;
            m_showState = kClosed;
            c = 1.0f;
        }
        else
        {
            c = std::sin(m_showPhase);
        }
        s = 1.0f - 0.5f * c;
        SetAlphaWithDim(1.0f - c * c, 0.0f);
    }
    else
    {
        return;
    }
    m_modelMatrix.m[0][0] = s;
    m_modelMatrix.m[2][2] = s;
    m_modelMatrix.m[3][0] = m_objectPlace.x * s;
    m_modelMatrix.m[3][1] = m_objectPlace.y;
    m_modelMatrix.m[3][2] = m_objectPlace.z * s + 100.0f * s;
    if (m_countLabel != nullptr)
    {
        m_countLabel->SetPosition3D(Vec3f(m_objectPlace.x, m_objectPlace.y + 1.0f, m_objectPlace.z));
    }
    SetScale(s, 1.0f, s);
    SetPositionZ3D(100.0f * s);
}

void CPredmetMenu::StartDisappearing()
{
    m_showState = kDisappearing;
    m_showPhase = 0.0f;
    SetScale(1.0f, 1.0f, 1.0f);
    SetAlphaWithDim(1.0f, 0.0f);
    m_model.SetAllTypeSmooth(kSmoothMoving);
    PlayWindowSound(kCloseSound);
}

int32_t CPredmetMenu::Update(float dt, CMouseCursor* cursor)
{
    if (m_showState != kStill)
    {
        UpdateShowAnimation(dt);
        CBaseWindowAnimation::Update(dt, nullptr);
        return m_showState == kClosed ? -2 : 0;
    }

    CBaseWindowAnimation::Update(dt, cursor);
    if (m_okButton != nullptr && (m_okButton->GetEvent() & kOkClick) != 0)
    {
        m_okButton->ClearState();
        StartDisappearing();
        return -1;
    }
    qorcore::CBaseInputMouse* mouse = GetObjectMouse();
    if (mouse != nullptr && mouse->IsButton(kMouseLeft, kMouseWentDown))
    {
        g_predmetMenuPress = 1.0f;
    }
    const bool released = mouse != nullptr && mouse->IsButton(kMouseLeft, kMouseWentUp) && g_predmetMenuPress != 0.0f;
    if (released || WindowSkipMode())
    {
        HideCountLabel();
        StartDisappearing();
        return -1;
    }
    return 0;
}

void CPredmetMenu::PlayFoundSound()
{
    CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    if (sounds == nullptr)
    {
        return;
    }
    std::vector<std::wstring> names;
    std::vector<std::wstring> idle;
    for (int32_t number = 1; number <= kFoundSoundCount; ++number)
    {
        wchar_t name[64];
        std::swprintf(name, sizeof(name) / sizeof(name[0]), kFoundSoundFormat, number);
        names.emplace_back(name);
        if (sounds->IsState(names.back()) != kSoundPlaying)
        {
            idle.push_back(names.back());
        }
    }

    std::wstring chosen;
    if (idle.size() == 1)
    {
        chosen = idle.front();
    }
    else
    {
        // Several idle: any but the last one played; none idle: any of the five but the last.
        std::vector<std::wstring>& pool = idle.empty() ? names : idle;
        std::erase(pool, m_lastFoundSound);
        const size_t index = RandomPick(pool.size());
        if (index < pool.size())
        {
            chosen = pool[index];
        }
    }
    if (chosen.empty())
    {
        return;
    }
    sounds->Play(chosen, 0.0f, true);
    m_lastFoundSound = chosen;
}

const wchar_t* CPredmetMenu::GetPredmetName()
{
    return m_predmetName.c_str();
}

Vec3f CPredmetMenu::GetObjectPlace()
{
    return Vec3f(m_objectPlace.x, m_objectPlace.y, m_objectPlace.z + 100.0f);
}

bool CPredmetMenu::GetVisible()
{
    return m_showState != kClosed && CBaseWindowAnimation::GetVisible();
}

bool CPredmetMenu::Render()
{
    if (GetVisible())
    {
        CBaseWindowAnimation::Render();
    }
    if (m_showState != kDisappearing)
    {
        if (qorcore::CBaseRenderSystem* render = GetObjectRenderSystem())
        {
            render->SetTransform(kWorldTransform, &m_modelMatrix);
            render->RenderMesh(m_model, false);
        }
        if (m_countLabel != nullptr)
        {
            m_countLabel->Render();
        }
    }
    return true;
}

bool CPredmetMenu::ReleaseWindow(int32_t flag)
{
    // The children go with the form: nothing may point at them afterwards (the base's release also empties its
    // decoration lists, which point at children too).
    m_okButton = nullptr;
    m_nameLabel = nullptr;
    m_countLabel = nullptr;
    return CBaseWindowAnimation::Release(flag);
}

void CPredmetMenu::ReLoadTexts()
{
    CGUIBaseObject::ReLoadTexts();
    SFoundItem item;
    if (g_pCurrentLogic == nullptr || !FindItem(m_predmetName, item))
    {
        return;
    }
    if (item.push)
    {
        SetCountLabel(m_predmetCount, GetCurrentPlayer().GetPredmetTotal(m_predmetName), false);
    }
    SetNameText(*item.text);
}

} // namespace qorgame
