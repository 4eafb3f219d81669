#pragma once
// A scene for the tests of the object pass, the hover and click names and the object kinds' handlers. Its runner
// answers from sets of names, and the operations other groups build (the pointer dispatch, the logic-info piece
// lookups, tips, glows, highlights and the developer selection) write journal lines instead. Pick meshes answer
// a chosen height; the mouse and the gamepad run on the recording input layer, their button states set per frame.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/DebugLog.h"
#include "input/BaseInputGamepad.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "logic/LogicGlobals.h"
#include "objects/TriangleObject3D.h"
#include "particles/BaseParamInitEmiter.h"
#include "particles/ParticleSystem.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "sound/GManagerSound.h"
#include "support/SceneLinkFakes.h"

namespace picktest
{

// A pick mesh that is hit at a chosen height, or not at all.
class CPickTriangle : public qorgame::CTriangleObject3D
{
public:
    CPickTriangle(const std::wstring& name, bool hit, float height) : hit(hit), height(height)
    {
        SetName(name.c_str());
    }
    using CTriangleObject3D::PickOrthoPointY;
    bool PickOrthoPointY(const qorgame::Vec3f& point, float& result, int32_t mode) override
    {
        if (!hit)
        {
            return false;
        }
        result = height;
        return true;
    }

    bool hit;
    float height;
};

// A model with a box of its own, for the particle burst over a taken piece.
class CPickBoxModel : public scenetest::CTrackedObject
{
public:
    CPickBoxModel(const wchar_t* name, const qormath::AABBox3<float>& box) : CTrackedObject(name, nullptr), box(box) {}
    qormath::AABBox3<float> GetAABBoxPr() override { return box; }
    qormath::AABBox3<float> box;
};

// Managed sounds that write "AddSound <name>" into a journal.
class CPickSounds : public qorgame::CGManagerSound
{
public:
    explicit CPickSounds(std::vector<std::wstring>* journal) : m_journal(journal) {}
    void AddSound(const std::wstring& name, float volume, float fadeIn, bool restart) override
    {
        m_journal->push_back(L"AddSound " + name);
    }

private:
    std::vector<std::wstring>* m_journal;
};

// A particle system that keeps the blocks it was given.
class CPickParticles : public qorgame::CParticleSystem
{
public:
    int32_t AddEmiter(qorgame::CBaseParamInitEmiter* params, float layer) override
    {
        blocks.push_back(*params);
        layers.push_back(layer);
        return static_cast<int32_t>(blocks.size()) - 1;
    }
    std::vector<qorgame::CBaseParamInitEmiter> blocks;
    std::vector<float> layers;
};

class CPickBack : public CBaseBack
{
public:
    CPickBack()
    {
        SetName(L"e8back_5.xml");
        m_pManagedSounds = new CPickSounds(&journal);
    }

    // The runner: "Run <name>" in mode 0, "Query <name>" in mode 1. Without a match record a name in `consumed`
    // answers 0; with one, a name whose record in `holding` equals the match under the mask answers 1, else 0.
    int32_t RunActionPr(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                        qorgame::SLogicAction* out) override
    {
        journal.push_back((mode == 1 ? L"Query " : L"Run ") + name);
        if (onRun)
        {
            onRun(name);
        }
        if (match != nullptr)
        {
            auto found = holding.find(name);
            return found != holding.end() && found->second.IsEqual(*match, mask) ? 1 : 0;
        }
        return consumed.count(name) != 0 ? 0 : 1;
    }
    bool IsActionRunning(const std::wstring& name) override { return running.count(name) != 0; }
    uint32_t DispatchPointer(int32_t index, int32_t clicked, qorgame::CMouseCursor* cursor) override
    {
        journal.push_back(L"Dispatch " + std::to_wstring(index) + L" " + std::to_wstring(clicked));
        if (onDispatch)
        {
            onDispatch(index, clicked);
        }
        return 0;
    }
    void UpdateDeveloperSelection() override { journal.push_back(L"UpdateDeveloperSelection"); }
    void ShowItemTip(const std::wstring& item, bool wrong, bool notEnough) override
    {
        journal.push_back(L"ShowItemTip " + item + (wrong ? L" 1" : L" 0") + (notEnough ? L" 1" : L" 0"));
    }
    void ShowTips(const std::wstring& key) override { journal.push_back(L"ShowTips " + key); }
    void ClearTip(bool stopDialog) override { journal.push_back(stopDialog ? L"ClearTip 1" : L"ClearTip 0"); }
    void EndGlow(int32_t owner) override { journal.push_back(L"EndGlow " + std::to_wstring(owner)); }
    void RemoveHighlight(int32_t index, bool stop) override
    {
        journal.push_back(L"RemoveHighlight " + std::to_wstring(index));
    }
    void SolveInfoObject(const std::wstring& group, const std::wstring& name) override
    {
        journal.push_back(L"SolveInfoObject " + group + L" " + name);
    }
    // The lookup as the pointer dispatch gives it: the first piece in play whose record index is `index`.
    bool FindInfoKusokByIndex(int32_t index, InfoKusokMap::value_type*& group, SInfoKusokObject*& object,
                              SInfoKusok*& piece) override
    {
        for (auto& entry : m_mapInfoKusok)
        {
            for (SInfoKusokObject& candidate : entry.second)
            {
                for (SInfoKusok& inPlay : candidate.piecesInPlay)
                {
                    if (inPlay.ind == index)
                    {
                        group = &entry;
                        object = &candidate;
                        piece = &inPlay;
                        return true;
                    }
                }
            }
        }
        return false;
    }
    bool IsLastPiece(const std::wstring& group, const std::wstring& name, int32_t index) override { return lastPiece; }

    // Appends a record with a tracked model and, when `pickable`, a pick mesh hit at `height`; active, state 1.
    SBackObject& Add(const std::wstring& model, const std::wstring& triangle, bool hit = false, float height = 0.0f)
    {
        SBackObject record;
        record.m_sNameModel = model;
        record.m_sTriangleModel = triangle;
        record.m_pModel = new scenetest::CTrackedObject(model.c_str(), nullptr);
        if (!triangle.empty())
        {
            record.m_pTriangle = new CPickTriangle(triangle, hit, height);
        }
        record.m_bActive = 1;
        record.m_iState = 1;
        const int32_t index = static_cast<int32_t>(m_arObjects.size());
        m_mapModels.emplace(model, index);
        if (!triangle.empty())
        {
            m_mapTriangles.emplace(triangle, index);
        }
        m_arObjects.push_back(record);
        return m_arObjects.back();
    }
    // What a reload does to the table under a running pass or handler: released, and its storage given back, so
    // that a read through a stale index is a use after free that ASan reports.
    void ReleaseForReload()
    {
        Release(0);
        std::vector<SBackObject>().swap(m_arObjects);
    }
    CPickTriangle* Triangle(int32_t index) { return static_cast<CPickTriangle*>(m_arObjects[index].m_pTriangle); }
    scenetest::CTrackedObject* Model(int32_t index)
    {
        return static_cast<scenetest::CTrackedObject*>(m_arObjects[index].m_pModel);
    }
    // The lines of the journal that start with one of the prefixes, and the journal emptied.
    std::vector<std::wstring> Take(const std::vector<std::wstring>& prefixes)
    {
        std::vector<std::wstring> out = scenetest::Lines(journal, prefixes);
        journal.clear();
        return out;
    }

    std::vector<std::wstring> journal;
    std::set<std::wstring> consumed;
    std::map<std::wstring, qorgame::SLogicAction> holding;
    std::set<std::wstring> running;
    bool lastPiece = false;
    std::function<void(int32_t, int32_t)> onDispatch;
    std::function<void(const std::wstring&)> onRun;
};

// The test's input: the recording input layer, the mouse and one gamepad, the profile cleared, the developer
// auto-skip off and no skip portal; the console log captures reports.
class PickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorplatform::SetInputPlatform(&input);
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        qorcore::CGlobalGamepadGetInstance()->Init(1);
        Touch(false);
        Buttons(false, false);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::DebugSkipMode = 0;
        g_pBackArrowZone = nullptr;
    }
    void TearDown() override
    {
        g_pBackArrowZone = nullptr;
        qorgame::DebugSkipMode = 0;
        qorgame::GetCurrentPlayer().Clear();
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalGamepadDestroy();
        qorplatform::SetInputPlatform(nullptr);
        qorcore::DestroyGlobalDebugLogs();
    }

    // The left button's states of this frame: went down, went up (both in one frame is a quick click).
    static void Buttons(bool down, bool up)
    {
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        mouse->ClearStateButtons(true);
        if (down)
        {
            mouse->SetStateButton(0, 1, true);
        }
        if (up)
        {
            mouse->SetStateButton(0, 4, true);
        }
    }
    // Whether the pointer input counts as touch input: the mouse takes the kind of its latest button event.
    static void Touch(bool touch)
    {
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        qorcore::SUpdatePointerInfo info{
            0, 0, 0, static_cast<uint8_t>(qorcore::kPointerRelease | (touch ? qorcore::kPointerFromTouch : 0))};
        mouse->OnPointer(&info);
        mouse->CBaseInputMouse::Update();
        mouse->ClearStateButtons(true);
    }
    // Gamepad button 3's states of this frame.
    static void PadButtons(bool down, bool up)
    {
        qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
        pad->ClearStateButtons(true);
        if (down)
        {
            pad->SetStateButton(3, 1, true);
        }
        if (up)
        {
            pad->SetStateButton(3, 4, true);
        }
    }

    qorplatform::CInputPlatformNull input;
};

} // namespace picktest
