// The strategy guide over the same form file, with the rest of the input as its page file (comments and all). Its
// picture models are written beside it (the big one on a small one's place when bit 0 of the kind byte is set, so
// the zoom has no way to travel); the guide loads, opens (from the pause menu with bit 1), and is driven through
// scripted steps: every chapter command, the arrows both ways, every picture opened and zoomed in and out under the
// pointer, the pad's directions and B, texts reloaded, closed, reopened on the page read last, and released. Called
// by the window target with its render system and logic in place; bits 2 and 3 pick the frame length.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "input/BaseInputGamepad.h"
#include "menus/GuideWnd.h"
#include "objects/MouseCursor.h"
#include "objects/ScriptFunctions.h"
#include "objects/StaticObject3D.h"
#include "shell/Game.h"
#include "support/FuzzSupport.h"

namespace
{

qormeshwriter::SModelDesc GuideFuzzModel(const std::string& name, float x, float z, float width)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    model.positions = {0, 0, 0, width, 0, 0, 0, 0, width};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    model.subMeshes.push_back(sub);
    model.transform[12] = x;
    model.transform[14] = z;
    qormeshwriter::ComputeBox(model);
    return model;
}

void GuideFuzzFrames(qorgame::CGuideWnd& guide, qorgame::CMouseCursor& cursor, int frames, float dt,
                     const wchar_t* command = nullptr, unsigned char pad = 0)
{
    qorcore::CBaseInputGamepad* gamepad = qorcore::CGlobalGamepadGetInstance();
    for (int i = 0; i < frames; ++i)
    {
        gamepad->ClearStateButtons(true);
        if (i == 0 && pad != 0)
        {
            gamepad->SetStateButton(pad, pad >= 11 && pad <= 14 ? 2 : 4, true);
        }
        if (command != nullptr)
        {
            qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(command);
        }
        guide.Update(dt, (i & 1) != 0 ? &cursor : nullptr);
        guide.Render();
    }
    gamepad->ClearStateButtons(true);
}

} // namespace

void RunGuide(uint8_t kind, uint32_t flags, const std::string& pages)
{
    std::vector<qormeshwriter::SModelDesc> models;
    for (int i = 0; i < 6; ++i)
    {
        models.push_back(GuideFuzzModel("b_screen_small_0" + std::to_string(i + 1), 100.0f * static_cast<float>(i % 2),
                                        100.0f * static_cast<float>(i / 2), 1.0f));
    }
    models.push_back((kind & 1) != 0 ? GuideFuzzModel("s_screen_big", 0.0f, 0.0f, 0.0f)
                                     : GuideFuzzModel("s_screen_big", 500.0f, 400.0f, 4.0f));
    if (qorfuzz::WriteScratch("guide_window.qorm",
                              qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, models))
            .empty() ||
        qorfuzz::WriteScratch("data/interface/windows/fullguidepage.xml", pages).empty())
    {
        return;
    }
    static const float kSteps[4] = {0.01f, 0.05f, 0.25f, 3.0f};
    const float dt = kSteps[(kind >> 2) & 3];
    qorgame::CGuideWnd::s_lastGuidePage = -1;
    qorgame::CMouseCursor cursor;
    {
        CGame game;
        game.m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        auto guide = std::make_unique<qorgame::CGuideWnd>();
        guide->Load(L"form.xml", flags);
        guide->Open((kind & 2) != 0 ? 1 : 0);
        GuideFuzzFrames(*guide, cursor, 8, dt);
        const wchar_t* const chapters[] = {L"Guide_OpenChapter0", L"Guide_OpenChapter1", L"Guide_OpenChapter4",
                                           L"Guide_OpenChapter8", L"Guide_OpenBonusLevel1", L"Guide_OpenBonusLevel4"};
        for (const wchar_t* chapter : chapters)
        {
            // The guide is not registered: the commands find nothing, so the calls go to it directly as well.
            GuideFuzzFrames(*guide, cursor, 1, dt, chapter);
        }
        for (int32_t chapter = 0; chapter <= 13; ++chapter)
        {
            guide->OpenChapter(chapter);
            guide->StepPage(1);
            guide->StepPage(-1);
            guide->StepPage(1);
            for (int32_t picture = 0; picture < 6; ++picture)
            {
                guide->SetHoverPicture(picture);
                guide->OpenBigPicture(picture);
                for (int i = 0; i < 4; ++i)
                {
                    guide->SetMouseOverBig();
                    GuideFuzzFrames(*guide, cursor, 1, dt);
                }
                guide->RequestCloseBigPicture();
                for (int i = 0; i < 4; ++i)
                {
                    guide->SetMouseOverBig();
                    GuideFuzzFrames(*guide, cursor, 1, dt);
                }
            }
            guide->ReLoadTexts();
        }
        guide->OpenBigPicture(2);
        GuideFuzzFrames(*guide, cursor, 2, dt, nullptr, 2);
        GuideFuzzFrames(*guide, cursor, 2, dt, nullptr, 24);
        GuideFuzzFrames(*guide, cursor, 2, dt, nullptr, 12);
        GuideFuzzFrames(*guide, cursor, 2, dt, nullptr, 1);
        guide->SetCurrentPage(2);
        guide->ShowPage();
        guide->Close();
        GuideFuzzFrames(*guide, cursor, 8, dt);
        guide->Open(0);
        GuideFuzzFrames(*guide, cursor, 8, dt, nullptr, 2);
        GuideFuzzFrames(*guide, cursor, 2, dt, nullptr, 2);
        guide->ReLoadTexts();
        guide->Release(0);
        guide->Render();
    }
    qorgame::CGuideWnd::s_lastGuidePage = -1;
}
