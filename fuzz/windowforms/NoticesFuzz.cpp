// The slide-in notices over the same form file: the achievement notice (with a game object, so its closing and the
// game's raising run) and a notice built on the shared part alone each load the form, queue or raise, run the whole
// timeline under the scripted mouse (clicks while standing), are re-placed for other screens, given their texts
// again, drawn, loaded a second time and released. Called by the window target with its render system and logic in
// place; bits 0 to 2 of the pick byte move the pointer, bit 6 puts the shared-part notice on the left side.
#include <cstdint>
#include <memory>

#include "app/AppGlobals.h"
#include "engine/objects/ScriptedMouse.h"
#include "interface/AchievementMove.h"
#include "interface/SlideNotice.h"
#include "objects/MouseCursor.h"
#include "shell/Game.h"
#include "shell/ShellPlatformNull.h"

namespace
{

// A notice of the shared part only: "Window", a label "text" and a background "other".
class CFuzzNotice : public qorgame::CGUIForm
{
public:
    explicit CFuzzNotice(bool left) : m_notice(*this, Look(left)) {}
    static qorgame::SSlideNoticeLook Look(bool left)
    {
        qorgame::SSlideNoticeLook look;
        look.windowChild = L"Window";
        look.leftSide = left;
        look.openSounds = {L"open"};
        look.closeSound = L"close";
        look.frozenBy = L"BeyondWindow";
        return look;
    }
    bool Render() override
    {
        if (GetVisible())
        {
            m_notice.RenderAll();
        }
        return true;
    }
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override
    {
        if (m_notice.Update(dt, cursor) == qorgame::CSlideNotice::EStep::Ended)
        {
            SetVisible(false);
        }
        return 0;
    }
    bool ReInitChangeFov() override
    {
        m_notice.ReInitChangeFov();
        return true;
    }
    bool Release(int32_t mode) override
    {
        m_notice.ReleaseElements();
        return CGUIForm::Release(mode);
    }
    void Show()
    {
        m_notice.Start();
        m_notice.ReInitChangeFov();
        SetVisible(true);
    }
    qorgame::CSlideNotice m_notice;

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override
    {
        const bool result = CGUIForm::LoadProperty(element, root, flags);
        m_notice.BeginLoad(3);
        m_notice.m_vecElements[0].pBack = m_notice.m_pWindow;
        m_notice.m_vecElements[1].pLabel = m_notice.FindLabel(L"text");
        m_notice.m_vecElements[2].pBack = m_notice.FindBack(L"other");
        m_notice.EndLoad();
        return result;
    }
    using CGUIForm::LoadProperty;
};

// Frames until the notice hides (or a bound), the mouse pressing and releasing now and then.
void RunTimeline(qorgame::CGUIForm& notice, objtest::CScriptedMouse& mouse, qorgame::CMouseCursor& cursor)
{
    const char* const frames[] = {"", "1", "4", "", "14", ""};
    for (int i = 0; i < 40 && notice.GetVisible(); ++i)
    {
        mouse.frame = frames[i % 6];
        notice.Update(0.17f, (i & 1) != 0 ? &cursor : nullptr);
        notice.Render();
    }
}

} // namespace

void RunNotices(uint8_t pick, uint32_t flags)
{
    const float savedFovX = FovX;
    const float savedFovY = FovY;
    FovX = 1366.0f;
    FovY = 768.0f;
    objtest::CScriptedMouse mouse;
    mouse.position = qormath::Vec3<float>(static_cast<float>(28 + (pick & 7)), 24.0f, 0.0f);
    qorgame::CMouseCursor cursor;
    qorplatform::CShellPlatformNull shell;
    qorplatform::SetShellPlatform(&shell);
    {
        CGame game;
        game.m_windowFactory.RegisterObject<qorgame::CAchievementMove>(qorgame::CAchievementMove::kWindowName);
        game.RegisterWindowPr(qorgame::CAchievementMove::kWindowName, L"form.xml", flags, 0, 0);
        game.LoadWindowPr(game.GetWindowInfo(qorgame::CAchievementMove::kWindowName));
        auto achievement = std::dynamic_pointer_cast<qorgame::CAchievementMove>(
            game.GetWindow(qorgame::CAchievementMove::kWindowName));
        if (achievement)
        {
            achievement->Queue(pick);
            achievement->Queue(12);
            for (int round = 0; round < 2; ++round)
            {
                if (achievement->ShowNext())
                {
                    game.OpenWindow(qorgame::CAchievementMove::kWindowName, L"");
                }
                achievement->ReLoadTexts();
                achievement->IsCursorOverItems(&cursor);
                RunTimeline(*achievement, mouse, cursor);
            }
            FovX = 1600.0f;
            FovY = 900.0f;
            achievement->ReInitChangeFov();
            achievement->Load(L"form.xml", flags);
            achievement->Queue(3);
            achievement->ShowNext();
            achievement->Update(0.5f, &cursor);
            achievement->Render();
            achievement->UnLoad(flags);
            achievement->Release(0);
            achievement->Render();
        }
    }
    qorplatform::SetShellPlatform(nullptr);

    FovX = 1280.0f;
    FovY = 720.0f;
    {
        CFuzzNotice notice((pick & 64) != 0);
        notice.Load(L"form.xml", flags);
        notice.Show();
        RunTimeline(notice, mouse, cursor);
        notice.Show();
        notice.Update(1.5f, &cursor);
        FovX = 1366.0f;
        notice.ReInitChangeFov();
        notice.Update(0.1f, nullptr);
        notice.Render();
        notice.Load(L"form.xml", flags);
        notice.Release(0);
    }
    FovX = savedFovX;
    FovY = savedFovY;
}
