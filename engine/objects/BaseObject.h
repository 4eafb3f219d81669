#pragma once
// The root of the object model: every scene, scene object, widget, window, effect, the camera and the game light
// derive from CBaseObject. It holds a name, a visibility flag, an update priority with the device-performance kind
// it is tested against, and the list of the model names the object draws (built on request from the derived
// class's FillListNameModels). Its virtual interface is how scenes and windows drive objects; most operations do
// nothing here. Derived classes that override one Load form should bring the others back with
// `using CBaseObject::Load;`. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/QorMath.h"
#include "core/Rect2.h"

class TiXmlElement;

namespace qorgame
{

class CMouseCursor;

// A greater value is a more important object. Scene files write them "VeryLowNotVisible", "VeryLow", "Low",
// "Normal" and "Hight".
enum EObjectPriority : int32_t
{
    EOP_VERY_LOW_NOT_VISIBLE = 0,
    EOP_VERY_LOW = 1,
    EOP_LOW = 2,
    EOP_NORMAL = 3,
    EOP_HIGHT = 4,
};

// Performance kinds handed to the device-performance service: the static level, the dynamic level, the last
// saved dynamic level.
constexpr int32_t kTypePerformanceStatic = 1;
constexpr int32_t kTypePerformanceDynamic = 2;
constexpr int32_t kTypePerformanceSavedDynamic = 3;

// Whether an object of this priority runs on the device level that the performance kind reports: on level 1 only
// normal and high objects, on level 2 low objects too, on levels 3 to 5 every object. Creates the
// device-performance service on first use.
bool IsUpdateForPriority(int32_t typePerformance, EObjectPriority priority);

class CBaseObject
{
public:
    CBaseObject();
    // Name, visibility and priority; no model-name list and the default performance kind.
    CBaseObject(const CBaseObject& other);
    // Name, visibility and priority; the model-name list is dropped and the performance kind kept.
    CBaseObject& operator=(const CBaseObject& other);

protected:
    // Reads "Name" and "Visible" (attribute names in any letter case, the first of each). False, with the error
    // "Null xml element." and the object unchanged, for a null element.
    virtual bool LoadProperty(TiXmlElement* element, uint32_t flags);
    // The object's own box; all zero here.
    virtual qormath::AABBox3<float> GetAABBoxPr();
    // Appends the names of the models the object draws; nothing here.
    virtual void FillListNameModels(std::vector<std::wstring>& list);

public:
    // Brings the object's resources in; true here.
    virtual bool Load(uint32_t flags);
    // From an XML element; here the path is ignored and LoadProperty answers.
    virtual bool Load(TiXmlElement* element, const std::wstring& path, uint32_t flags);
    // Load (element, "", flags).
    virtual bool Load(TiXmlElement* element, uint32_t flags);
    virtual bool Render() = 0;
    // The six flags are the derived class's; here Render ().
    virtual bool RenderEx(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5, bool flag6);
    // Seconds since the last frame and the active cursor (may be null).
    virtual int32_t Update(float seconds, CMouseCursor* cursor) = 0;
    virtual bool ReInit();
    // Called when the field of view changes.
    virtual bool ReInitChangeFov();
    virtual bool ReInitOnChangeActiveTouch();
    // Frees everything the object holds; each class's destructor calls its own with 0.
    virtual bool Release(int32_t mode) = 0;
    virtual void SetVisible(bool visible);
    virtual bool GetVisible();
    virtual const wchar_t* GetName();
    // A null name counts as "".
    virtual void SetName(const wchar_t* name);
    // Takes the object's resources out of memory; true here.
    virtual bool UnLoad(uint32_t flags);
    virtual void LoadTransformForMesh();
    virtual void SetAlpha(float alpha);
    // 1 here.
    virtual float GetAlpha();
    virtual void Stop(int32_t mode);
    virtual void Pause();
    virtual void UnPause();
    virtual void OnEvent(uint32_t eventCode, void* data);
    virtual void SetPriority(EObjectPriority priority);
    // The priority test on the level of this object's performance kind.
    virtual bool IsUpdateForPriority();
    virtual void SetTypePerformance(int32_t typePerformance);
    virtual int32_t GetTypePerformance();
    // Rebuilds the model-name list and answers its length.
    virtual uint32_t GetCountModels();
    // Copies at most size - 1 characters of one name and a terminator; the number copied, 0 for an index outside
    // the list (the buffer then holds ""), a size of 0 or a null buffer. The list is filled once if it was never
    // built.
    virtual uint32_t GetNameModel(uint32_t index, wchar_t* buffer, uint32_t size);
    // True here.
    virtual bool InRect(qormath::Rect2<float> rect);
    // GetAABBoxPr () here, whatever the mode.
    virtual qormath::AABBox3<float> GetAABBox(int32_t mode);
    // The initial rectangle here: all edges 0, both scale values 1.
    virtual qormath::Rect2<float> GetRect(int32_t kind, int32_t mode);
    virtual ~CBaseObject();

protected:
    std::wstring m_sName;
    EObjectPriority m_ePriority = EOP_NORMAL;
    int32_t m_iTypePerformance = kTypePerformanceStatic;
    std::unique_ptr<std::vector<std::wstring>> m_pListNameModels;
    bool m_bVisible = true;
};

} // namespace qorgame
