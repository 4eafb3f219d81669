#pragma once
// The effect objects over the recording render system, with a model file and a point set written by the test: a
// one-triangle model per effect, each at its own place, five frames, and a way of three points.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DevicePerformance.h"
#include "engine/objects/ObjectMeshSupport.h"
#include "support/XmlText.h"

namespace fxtest
{

using qorgame::Vec3f;
using qormeshwriter::EMeshFormat;

class EffectsTest : public objtest::ObjectMeshTest
{
protected:
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        SetDevicePerformance(EPOD_NORMAL);
        std::vector<qormeshwriter::SModelDesc> models = {
            objtest::OneTriangleModel("m_anim", Vec3f(10, 0, 20)),  objtest::OneTriangleModel("m_ray", Vec3f(-5, 0, 5)),
            objtest::OneTriangleModel("m_float", Vec3f(100, 0, 50)), objtest::OneTriangleModel("m_sway", Vec3f(30, 0, 0)),
            objtest::OneTriangleModel("m_mover", Vec3f(7, 0, 7)),
        };
        for (int i = 0; i < 5; ++i)
        {
            models.push_back(objtest::OneTriangleModel("m_frame" + std::to_string(i), Vec3f(1, 0, 2)));
        }
        WriteMesh("fx.qorm", EMeshFormat::Model, models);
        WriteMesh("fx.qorp", EMeshFormat::Points,
                  {qortest::PointModel("p_way", {Vec3f(0, 0, 0), Vec3f(10, 0, 0), Vec3f(10, 0, 10)}),
                   qortest::PointModel("p_one", {Vec3f(3, 0, 3)})});
    }
    void TearDown() override
    {
        SetDevicePerformance(EPOD_NORMAL);
        ObjectMeshTest::TearDown();
    }
    static void SetDevicePerformance(EPerformanceOfTheDevice level)
    {
        for (int kind = 1; kind <= 3; ++kind)
        {
            qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformance(kind, level);
        }
    }
    // A new effect loaded from the properties' text with the test's model file.
    template <class T> std::unique_ptr<T> LoadFx(const std::string& properties)
    {
        qortest::SXml xml(properties);
        auto effect = std::make_unique<T>();
        EXPECT_TRUE(effect->Load(xml.root, std::wstring(L"fx.qorm"), 0)) << properties;
        return effect;
    }
};

} // namespace fxtest
