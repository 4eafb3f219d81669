#pragma once
// A scene that records the calls its lifecycle makes to operations built elsewhere, and scene objects that record
// their updates, turns and deletion, for the scene framework's tests.

#include <string>
#include <vector>

#include "objects/BaseGeometryObject.h"
#include "scene/BaseBack.h"

namespace scenetest
{

// A geometry object that writes "Deleted <name>" into a journal when it is destroyed and counts its updates and
// turns.
class CTrackedObject : public qorgame::CBaseGeometryObject
{
public:
    CTrackedObject(const wchar_t* name, std::vector<std::wstring>* journal) : m_journal(journal) { SetName(name); }
    ~CTrackedObject() override
    {
        if (m_journal != nullptr)
        {
            m_journal->push_back(std::wstring(L"Deleted ") + GetName());
        }
    }
    bool Render() override { return true; }
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        ++updates;
        lastCursor = cursor;
        return 0;
    }
    void RotateAxisY(float angle) override
    {
        turned += angle;
        CBaseGeometryObject::RotateAxisY(angle);
    }

    int updates = 0;
    float turned = 0.0f;
    qorgame::CMouseCursor* lastCursor = nullptr;

private:
    std::vector<std::wstring>* m_journal;
};

// A scene whose operations of other groups write one journal line each ("RunActionPr a_back_beg").
class CRecordingBack : public CBaseBack
{
public:
    explicit CRecordingBack(std::vector<std::wstring>* journal = nullptr) : journal(journal ? journal : &own) {}

    void ClearTip(bool stopDialog) override { Note(stopDialog ? L"ClearTip 1" : L"ClearTip 0"); }
    void SetCameraObjectsAlpha(float alpha) override { Note(L"SetCameraObjectsAlpha " + Number(alpha)); }
    void ResetObjectStates() override { Note(L"ResetObjectStates"); }
    void ResetFades() override { Note(L"ResetFades"); }
    void HideInfoObjects() override { Note(L"HideInfoObjects"); }
    void RestoreSavedStates() override { Note(L"RestoreSavedStates"); }
    void ShowInfoObjects(bool withEffects) override { Note(withEffects ? L"ShowInfoObjects 1" : L"ShowInfoObjects 0"); }
    void SetRender2DAll(bool flag) override { Note(flag ? L"SetRender2DAll 1" : L"SetRender2DAll 0"); }
    int32_t RunActionPr(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                        qorgame::SLogicAction* out) override
    {
        Note(L"RunActionPr " + name);
        return name == L"a_back_beg" ? backBegResult : 1;
    }
    void SetObjectVisible(const std::wstring& name, bool flag, const std::wstring& effect, bool reload) override
    {
        Note(L"SetObjectVisible " + name + (flag ? L" 1 " : L" 0 ") + L"'" + effect + (reload ? L"' 1" : L"' 0"));
    }
    bool OnRestart() override
    {
        Note(L"OnRestart");
        return true;
    }
    void StopSounds() override { Note(L"StopSounds"); }
    void StopAmbientSounds() override { Note(L"StopAmbientSounds"); }
    void StopSecondAmbientSounds() override { Note(L"StopSecondAmbientSounds"); }
    void UpdateSwing(const std::wstring& modelName, float seconds) override { Note(L"UpdateSwing " + modelName); }
    void SkipEvents() override { Note(L"SkipEvents"); }

    // Appends a record and enters its names into the maps, as loading does.
    SBackObject& AddRecord(const std::wstring& model, const std::wstring& triangle = L"")
    {
        SBackObject record;
        record.m_sNameModel = model;
        record.m_sTriangleModel = triangle;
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

    // What the tests set: the result of the run of "a_back_beg".
    int32_t backBegResult = 1;
    std::vector<std::wstring>* journal;

private:
    static std::wstring Number(float value)
    {
        std::wstring text = std::to_wstring(value);
        text.erase(text.find_last_not_of(L'0') + 1);
        if (!text.empty() && text.back() == L'.')
        {
            text.pop_back();
        }
        return text;
    }
    void Note(const std::wstring& line) { journal->push_back(line); }

    std::vector<std::wstring> own;
};

// Lines of a journal that start with one of the prefixes, in order.
inline std::vector<std::wstring> Lines(const std::vector<std::wstring>& journal,
                                       const std::vector<std::wstring>& prefixes)
{
    std::vector<std::wstring> out;
    for (const std::wstring& line : journal)
    {
        for (const std::wstring& prefix : prefixes)
        {
            if (line.compare(0, prefix.size(), prefix) == 0)
            {
                out.push_back(line);
                break;
            }
        }
    }
    return out;
}

} // namespace scenetest
