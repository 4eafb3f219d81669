#pragma once
// The frame-animated model's tests: models of three and two frames and a slow one written as mesh files, their
// animations loaded into the cache, and a recording render system that also records the render system's own frame
// blending ("blend <factor>") and can say that it cannot blend frames itself.

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

#include "AnimationFiles.h"
#include "ObjectMeshSupport.h"
#include "objects/ModelAnimation3D.h"
#include "objects/ModelAnimationManager.h"

namespace animtest
{

class CBlendRecorder : public objtest::CRecordingObjectRenderSystem
{
public:
    bool IsHardwareTweenBlending() override { return hardware; }
    bool RenderBlendingMesh(qorcore::CMesh&, qorcore::CMesh&, float factor) override
    {
        journal.push_back("blend " + objtest::Num(factor));
        return blendSucceeds;
    }

    bool hardware = true;
    bool blendSucceeds = true;
};

class AnimationTest : public objtest::ObjectMeshTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CBlendRecorder>();
    }
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        using qormeshwriter::EMeshFormat;
        // "frames" holds three one-triangle models; "morph" two whose vertices differ by (4, 8, 12) and whose
        // normals differ by (0, -2, 0).
        WriteMesh("m/frames.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("f0"), objtest::OneTriangleModel("f1"), objtest::OneTriangleModel("f2")});
        qormeshwriter::SModelDesc from = objtest::OneTriangleModel("from");
        qormeshwriter::SModelDesc to = objtest::OneTriangleModel("to");
        for (size_t i = 0; i < to.positions.size(); i += 3)
        {
            to.positions[i] += 4;
            to.positions[i + 1] += 8;
            to.positions[i + 2] += 12;
            to.normals[i + 1] -= 2;
        }
        qormeshwriter::ComputeBox(to);
        WriteMesh("m/morph.qorm", EMeshFormat::Model, {from, to});
        // A model whose box spans y 0 to 5 and z 1 to 2, for picking.
        qormeshwriter::SModelDesc tall = objtest::OneTriangleModel("tall");
        tall.positions = {0, 0, 1, 1, 5, 1, 0, 5, 2};
        qormeshwriter::ComputeBox(tall);
        WriteMesh("m/tall.qorm", EMeshFormat::Model, {tall});

        std::string animations =
            AnimationXml("three", "m\\frames.qorm", 3, 0.1f) + AnimationXml("two", "m\\frames.qorm", 2, 0.1f) +
            AnimationXml("slow", "m\\frames.qorm", 3, 0.3f) + AnimationXml("morph", "m\\morph.qorm", 2, 0.1f) +
            AnimationXml("tall", "m\\tall.qorm", 1, 0.1f);
        animations += R"(<Animation Name="random" FileModel="m\frames.qorm">)"
                      R"(<Cadr NumberModel="0" MinTime="1" MaxTime="2"/><Cadr NumberModel="1" MinTime="1"/>)"
                      R"(</Animation><Animation Name="none"/>)";
        const std::string path = dir / "game/anim.xml";
        std::ofstream(path, std::ios::binary) << AnimationsDocument(animations);
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        ASSERT_TRUE(qorgame::CGlobalModelAnimationManagerGetInstance()->LoadAnimations(L"anim.xml"));
    }
    void TearDown() override
    {
        qorgame::GlobalModelAnimationManagerDestroy();
        ObjectMeshTest::TearDown();
    }
    CBlendRecorder& Blender() { return static_cast<CBlendRecorder&>(*rs); }
    // The vertex data in memory (the processor's blend reads it) and the colours of the file.
    static constexpr uint32_t kLoadFlags = qorcore::MESH_LOAD_VERTEX | qorcore::MESH_COLOR_FILE;
    // Loads every named animation into the object.
    static void LoadAll(qorgame::CModelAnimation3D& model)
    {
        for (const wchar_t* name : {L"three", L"two", L"slow", L"morph", L"tall", L"random", L"none"})
        {
            ASSERT_TRUE(model.LoadAnimation(name, kLoadFlags)) << std::string(name, name + wcslen(name));
        }
    }
    static int32_t CacheCount(const std::wstring& name)
    {
        qorgame::CModelAnimationManager* cache = qorgame::CGlobalModelAnimationManagerGetInstance();
        const qorgame::SAnimModelDesc* desc = cache->GetDesc(cache->FindAnimation(name));
        return desc != nullptr ? desc->iCountRef : -1;
    }
};

} // namespace animtest
