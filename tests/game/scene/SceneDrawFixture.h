#pragma once
// What the camera and drawing tests of the scene share: models, truncation sources and a particle system that write
// what happens to them into one journal ("draw s_a", "trunc s_mask", "Pause s_clip"), a render system that writes the
// switches the passes push and pop ("Z+", "Z-", "Blend-", "Blend pop", "material", "identity 256", "box") and its clip
// ("clip 50 25 150 75", "clip off"), and a scene whose operations of other groups (events, glows, logic-info lookups,
// mask selection) record their calls and answer from fields the test sets. The game camera is the fixture's, 1024 x 768
// unless a test changes it.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "effects/MaxAnim.h"
#include "objects/BaseGeometryObject.h"
#include "objects/Camera.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleSystem.h"
#include "render/RenderSystemWinClassic.h"
#include "scene/BaseBack.h"

namespace scenedraw
{

using Journal = std::vector<std::wstring>;

inline std::wstring Num(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// A placed object that keeps its alpha and writes its draws, pauses and world matrices.
class CDrawnModel : public qorgame::CBaseGeometryObject
{
public:
    CDrawnModel(const wchar_t* name, Journal* journal) : m_journal(journal) { SetName(name); }
    bool Render() override
    {
        m_journal->push_back(std::wstring(L"draw ") + GetName());
        return true;
    }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    void SetAlpha(float value) override { alpha = value; }
    float GetAlpha() override { return alpha; }
    void Pause() override { m_journal->push_back(std::wstring(L"Pause ") + GetName()); }
    void UnPause() override { m_journal->push_back(std::wstring(L"UnPause ") + GetName()); }
    void SetWorldMatrix3D(const qorgame::Mat4f& m) override
    {
        world = m;
        ++worlds;
        CBaseGeometryObject::SetWorldMatrix3D(m);
    }

    float alpha = 1.0f;
    qorgame::Mat4f world;
    int worlds = 0;

private:
    Journal* m_journal;
};

// A static model used as a truncation source: writes its truncation pass.
class CTruncSource : public qorgame::CStaticObject3D
{
public:
    CTruncSource(const wchar_t* name, Journal* journal) : m_journal(journal) { SetName(name); }
    void RenderTruncateTexture() override { m_journal->push_back(std::wstring(L"trunc ") + GetName()); }

private:
    Journal* m_journal;
};

class CTruncAnim : public CMaxAnim
{
public:
    CTruncAnim(const wchar_t* name, Journal* journal) : m_journal(journal) { SetName(name); }
    void RenderTruncateTexture() override { m_journal->push_back(std::wstring(L"trunc ") + GetName()); }

private:
    Journal* m_journal;
};

class CRecordingParticles : public qorgame::CParticleSystem
{
public:
    void SetWorldMatrix3D(const qorgame::Mat4f& m) override
    {
        world = m;
        ++worlds;
    }
    void SetAlpha(float value) override { alpha = value; }

    qorgame::Mat4f world;
    int worlds = 0;
    float alpha = 1.0f;
};

// Records the global switches; nothing is drawn and no device is made.
class CSwitchRenderSystem : public qorcore::CRenderSystemWinClassic
{
public:
    explicit CSwitchRenderSystem(Journal* journal) : m_journal(journal) {}
    void SetGlobalZEnable(bool value, bool push) override { Note(std::wstring(L"Z") + (value ? L"+" : L"0")); }
    bool PopGlobalZEnable() override
    {
        Note(L"Z-");
        return true;
    }
    void SetGlobalBlendEnable(bool value, bool push) override { Note(value ? L"Blend+" : L"Blend-"); }
    bool PopGlobalBlendEnable() override
    {
        Note(L"Blend pop");
        return true;
    }
    bool SetMaterial(const SColorMaterial* material) override
    {
        Note(L"material");
        if (material != nullptr)
        {
            materials.push_back(*material);
        }
        return true;
    }
    bool SetTransformIdentity(uint32_t state) override
    {
        Note(L"identity " + std::to_wstring(state));
        return true;
    }
    bool RenderAABBoxXZ(int32_t renderType, const qormath::AABBox3<float>&, bool bind, bool setMaterial) override
    {
        Note(L"box " + std::to_wstring(renderType) + (bind ? L" 1" : L" 0") + (setMaterial ? L" 1" : L" 0"));
        return true;
    }
    // The clip the platform would scissor to ("clip left top right bottom", "clip off").
    void SetClipPixels(bool on, int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        Note(on ? L"clip " + std::to_wstring(left) + L" " + std::to_wstring(top) + L" " + std::to_wstring(right) +
                      L" " + std::to_wstring(bottom)
                : L"clip off");
    }
    // The display mode's size in pixels, which no device sets here (0 x 0 until a test sets it).
    void SetModeSize(int32_t width, int32_t height)
    {
        m_iModeWidth = width;
        m_iModeHeight = height;
    }

    std::vector<SColorMaterial> materials;

private:
    void Note(const std::wstring& line) { m_journal->push_back(line); }
    Journal* m_journal;
};

// A scene whose operations of other groups record their calls.
class CDrawBack : public CBaseBack
{
public:
    explicit CDrawBack(Journal* journal) : journal(journal) {}

    void PopEvent(bool skip) override
    {
        journal->push_back(skip ? L"PopEvent 1" : L"PopEvent 0");
        if (!m_arEvents.empty())
        {
            m_arEvents.erase(m_arEvents.begin());
        }
    }
    void RenderGlow(qorgame::CBaseObject* model) override
    {
        journal->push_back(std::wstring(L"glow ") + model->GetName());
    }
    void SetGlowStrength(float strength) override { journal->push_back(L"SetGlowStrength " + Num(strength)); }
    bool FindInfoObject(const std::wstring& group, const std::wstring& name, InfoMap::value_type*& groupEntry,
                        SInfoObject*& object) override
    {
        auto found = m_mapInfo.find(group);
        if (found != m_mapInfo.end())
        {
            for (SInfoObject& candidate : found->second)
            {
                if (candidate.name == name)
                {
                    groupEntry = &*found;
                    object = &candidate;
                    return true;
                }
            }
        }
        return false;
    }
    bool FindInfoKusok(const std::wstring& group, const std::wstring& name, InfoKusokMap::value_type*& groupEntry,
                       SInfoKusokObject*& object) override
    {
        auto found = m_mapInfoKusok.find(group);
        if (found != m_mapInfoKusok.end())
        {
            for (SInfoKusokObject& candidate : found->second)
            {
                if (candidate.name == name)
                {
                    groupEntry = &*found;
                    object = &candidate;
                    return true;
                }
            }
        }
        return false;
    }
    void CollectObjectsByMask(const std::wstring& prefix, int32_t first, int32_t last,
                              std::vector<int32_t>& out) override
    {
        journal->push_back(L"CollectObjectsByMask " + prefix + L" " + std::to_wstring(first) + L" " +
                           std::to_wstring(last));
        out = selection;
    }

    // Appends a record with a recording model (owned by the test's list) and enters its names into the maps.
    SBackObject& Add(const std::wstring& model, CDrawnModel* object, const std::wstring& triangle = L"",
                     qorgame::CBaseObject* pick = nullptr)
    {
        SBackObject record;
        record.m_sNameModel = model;
        record.m_sTriangleModel = triangle;
        record.m_pModel = object;
        record.m_pTriangle = pick;
        const int32_t index = static_cast<int32_t>(m_arObjects.size());
        if (!model.empty())
        {
            m_mapModels.emplace(model, index);
        }
        if (!triangle.empty())
        {
            m_mapTriangles.emplace(triangle, index);
        }
        m_arObjects.push_back(record);
        return m_arObjects.back();
    }
    // The objects are the test's: the records forget them before the scene deletes anything.
    ~CDrawBack() override
    {
        for (SBackObject& record : m_arObjects)
        {
            record.m_pModel = nullptr;
            record.m_pTriangle = nullptr;
        }
        m_pParticles = nullptr;
    }

    Journal* journal;
    // What CollectObjectsByMask answers.
    std::vector<int32_t> selection;
};

// The game camera and the view size of a 1024 x 768 view, put back after the test.
class SceneDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedCamera = g_pCamera;
        savedFovX = FovX;
        savedFovY = FovY;
        g_pCamera = &camera;
        SetView(1024.0f, 768.0f);
    }
    void TearDown() override
    {
        g_pCamera = savedCamera;
        FovX = savedFovX;
        FovY = savedFovY;
    }
    void SetView(float width, float height)
    {
        camera.SetFovX(width);
        camera.SetFovY(height);
        FovX = width;
        FovY = height;
    }
    // A model the test owns, drawn into the journal.
    CDrawnModel* Model(const wchar_t* name)
    {
        models.push_back(std::make_unique<CDrawnModel>(name, &journal));
        return models.back().get();
    }

    Journal journal;
    std::vector<std::unique_ptr<CDrawnModel>> models;
    qorgame::CCamera camera;
    qorgame::CCamera* savedCamera = nullptr;
    float savedFovX = 0.0f;
    float savedFovY = 0.0f;
};

} // namespace scenedraw
