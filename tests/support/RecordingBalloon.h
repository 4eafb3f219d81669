#pragma once
// A recording stand-in of the engine's thought balloon (dialogs/Mislya.h) for the windows that show lines in one:
// each call writes one line to the test's journal ("Gen 2 Hello 1 8 1 '' 980 0", "Start 0.05 1 1 0.5 1 0.5 0.5",
// "End 0.5 1 0 0", "Dock 320 1366 768", "At 0 0 -374", "Stop 0", "Update", "Render balloon", "ReInit"). It loads
// without textures (from any element, unless told to fail) and counts the live balloons, so a test sees a window
// drop or leak one.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/Mislya.h"
#include "engine/objects/ObjectMeshSupport.h"

// A balloon that writes each call to the test's journal and loads without textures.
class CRecordingBalloon : public qorgame::CMislya
{
public:
    CRecordingBalloon(std::vector<std::string>& journal, bool loads) : m_journal(journal), m_loads(loads) { ++alive; }
    ~CRecordingBalloon() override { --alive; }
    using CMislya::Load;
    bool Load(TiXmlElement* element, uint32_t) override { return m_loads && element != nullptr; }
    void GenMislya(int32_t kind, const wchar_t* text, uint32_t h, uint32_t v, int32_t wrap, const wchar_t* wrapString,
                   float maxLength, float fixedWidth) override
    {
        Log("Gen " + std::to_string(kind) + " " + Narrow(text) + " " + std::to_string(h) + " " + std::to_string(v) +
            " " + std::to_string(wrap) + " '" + Narrow(wrapString) + "' " + Num(maxLength) + " " + Num(fixedWidth));
    }
    void StartMislya(float time, float s0, float s1, float t0, float t1, float f0, float f1) override
    {
        Log("Start " + Num(time) + " " + Num(s0) + " " + Num(s1) + " " + Num(t0) + " " + Num(t1) + " " + Num(f0) + " " +
            Num(f1));
    }
    void EndMislya(float time, float scale, float text, float frame) override
    {
        Log("End " + Num(time) + " " + Num(scale) + " " + Num(text) + " " + Num(frame));
    }
    void SetDock(uint32_t flags, int32_t width, int32_t height) override
    {
        Log("Dock " + std::to_string(flags) + " " + std::to_string(width) + " " + std::to_string(height));
    }
    void SetPosition3D(const Vec3f& v) override { Log("At " + Num(v.x) + " " + Num(v.y) + " " + Num(v.z)); }
    void Stop(int32_t mode) override { Log("Stop " + std::to_string(mode)); }
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        Log("Update");
        return 0;
    }
    bool Render() override
    {
        Log("Render balloon");
        return true;
    }
    bool ReInit() override
    {
        Log("ReInit");
        return reInitResult;
    }
    bool Release(int32_t) override { return true; }

    static inline int alive = 0;
    bool reInitResult = true;

private:
    static std::string Num(float value) { return objtest::Num(value); }
    static std::string Narrow(const wchar_t* text)
    {
        const std::wstring wide = text != nullptr ? text : L"";
        return std::string(wide.begin(), wide.end());
    }
    void Log(const std::string& line) { m_journal.push_back(line); }
    std::vector<std::string>& m_journal;
    bool m_loads;
};
