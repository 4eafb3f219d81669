#pragma once
// A level whose operations of other groups write one journal line each and answer what the test sets, and the
// widgets and models the level's window and drawing tests need.

#include <map>
#include <string>
#include <vector>

#include "gui/GUIBaseObject.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BaseLevel.h"

namespace leveltest
{

// A close button whose event bits the test sets.
class CLevelTestButton : public qorgame::CGUIBaseObject
{
public:
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override
    {
        ++updates;
        return 0;
    }
    uint32_t GetEvent() override { return event; }
    void ClearState() override { ++cleared; }

    uint32_t event = 0;
    int updates = 0;
    int cleared = 0;
};

// A model that writes "<name> Render" and keeps its alpha.
class CLevelTestModel : public qorgame::CStaticObject3D
{
public:
    CLevelTestModel(const wchar_t* name, std::vector<std::wstring>* journal) : m_journal(journal) { SetName(name); }
    bool Render() override
    {
        m_journal->push_back(std::wstring(GetName()) + L" Render");
        return true;
    }
    void SetAlpha(float value) override { alpha = value; }

    float alpha = -1.0f;

private:
    std::vector<std::wstring>* m_journal;
};

class CRecordingLevel : public CBaseLevel
{
public:
    CRecordingLevel() { SetName(L"e8back_5.xml"); }

    // Drawing.
    void ClearDrawnAttachments() override { Note(L"ClearDrawnAttachments"); }
    void RenderPass(int32_t pass) override { Note(L"RenderPass " + std::to_wstring(pass)); }
    void RenderDim() override { Note(L"RenderDim"); }
    // The dim keeps the state the test gives it.
    void UpdateDim(float seconds) override {}
    void RenderSelection() override { Note(L"RenderSelection"); }
    void RenderZoomFrame() override { Note(L"RenderZoomFrame"); }
    void RenderItemMenu() override { Note(L"RenderItemMenu"); }
    void RenderHint() override { Note(L"RenderHint"); }
    void RenderEventOverlay() override { Note(L"RenderEventOverlay"); }

    // Actions, events and the object pass.
    int32_t RunActionPr(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                        qorgame::SLogicAction* out) override
    {
        Note(L"RunActionPr " + name);
        return 1;
    }
    void PopEvent(bool skip) override
    {
        Note(L"PopEvent");
        if (!m_arEvents.empty())
        {
            m_arEvents.erase(m_arEvents.begin());
        }
    }
    void SkipEvents() override { Note(L"SkipEvents"); }
    void FlushTimedActions() override { Note(L"FlushTimedActions"); }
    void UpdatePicking(float seconds, qorgame::CMouseCursor* cursor, bool noPick) override
    {
        Note(noPick ? L"UpdatePicking 1" : L"UpdatePicking 0");
    }
    bool UpdateZoomInput(float seconds, qorgame::CMouseCursor* cursor) override
    {
        Note(L"UpdateZoomInput");
        return useRealZoomInput ? CBaseLevel::UpdateZoomInput(seconds, cursor) : false;
    }
    void UpdateWorldMatrix() override { Note(L"UpdateWorldMatrix"); }
    void StopSounds() override { Note(L"StopSounds"); }
    void AddHighlight(int32_t index, int32_t kind) override
    {
        Note(L"AddHighlight " + std::to_wstring(index) + L" " + std::to_wstring(kind));
    }
    bool QueryClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item,
                          const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out) override
    {
        return clickable;
    }

    bool HasCollectingRunAction() override { return usefulDelayed; }

    // Counters.
    int32_t CountMouseObjects(bool clickableOnly) override { return mouseLeft; }
    int32_t CountUseZones() override { return useLeft; }
    int32_t CountFindItems() override { return findLeft; }

    // Appends a record and enters its names into the maps, as loading does.
    int32_t AddRecord(const std::wstring& model, const std::wstring& triangle = L"")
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
        return index;
    }
    // A pick mesh at a position for a record (owned by the scene, deleted with it).
    qorgame::CTriangleObject3D* GiveTriangle(int32_t index, float x, float z)
    {
        auto* triangle = new qorgame::CTriangleObject3D();
        triangle->SetPosition3D(qorgame::Vec3f(x, 0.0f, z));
        m_arObjects[static_cast<size_t>(index)].m_pTriangle = triangle;
        return triangle;
    }
    qorgame::CStaticObject3D* GiveModel(int32_t index, float x, float z)
    {
        auto* model = new qorgame::CStaticObject3D();
        model->SetPosition3D(qorgame::Vec3f(x, 0.0f, z));
        m_arObjects[static_cast<size_t>(index)].m_pModel = model;
        return model;
    }
    void AddEntry(const std::wstring& kind, const std::wstring& name, int32_t index)
    {
        m_mapInfo[kind].push_back({name, index, -1});
    }

    std::vector<std::wstring> journal;
    // When set, lines go there instead (to interleave them with the panel's).
    std::vector<std::wstring>* shared = nullptr;
    bool clickable = false;
    bool usefulDelayed = false;
    bool useRealZoomInput = true;
    int32_t mouseLeft = 0;
    int32_t useLeft = 0;
    int32_t findLeft = 0;

private:
    void Note(const std::wstring& line) { (shared != nullptr ? *shared : journal).push_back(line); }
};

} // namespace leveltest
