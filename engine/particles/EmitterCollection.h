#pragma once
// The ordered list of emitters that every effect is: the order is the order of update and drawing and can be
// changed one step or all the way. The collection holds the pointers only: Remove deletes the emitter it takes
// out, but destroying the collection frees just the list (the effect deletes its emitters). Main thread only.

#include <string>
#include <vector>

#include "objects/BaseGeometryObject.h"

namespace ParticleEngine
{

class CBasicEmitter;

class CEmitterCollection : public qorgame::CBaseGeometryObject
{
public:
    CEmitterCollection() = default;
    ~CEmitterCollection() override = default;

    // The index of the first emitter whose name equals `name`, or -1.
    virtual int32_t IndexOf(const std::wstring& name);
    // The first emitter whose name equals `name`, or null.
    virtual CBasicEmitter* ObjectOf(const std::wstring& name);
    // Takes the emitter out and deletes it when it is in the list; an emitter that is not is left alone.
    virtual void Remove(CBasicEmitter* emitter);
    // One step toward the front or the back, or all the way; nothing at the end it already holds or for an
    // emitter that is not in the list. The other emitters keep their order.
    virtual void MoveUp(CBasicEmitter* emitter);
    virtual void MoveDown(CBasicEmitter* emitter);
    virtual void MoveTop(CBasicEmitter* emitter);
    virtual void MoveBottom(CBasicEmitter* emitter);
    virtual int32_t Count() { return static_cast<int32_t>(m_Emitters.size()); }
    // Null is ignored.
    virtual void AddEmitter(CBasicEmitter* emitter);
    // No bound check: the caller stays below Count.
    virtual CBasicEmitter*& operator[](int32_t index) { return m_Emitters[static_cast<size_t>(index)]; }
    // Hands the priority to every emitter; the collection's own is not changed here.
    void SetPriority(qorgame::EObjectPriority priority) override;

    bool Render() override { return true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }

    std::vector<CBasicEmitter*> m_Emitters;

protected:
    // The index of the emitter in the list, or -1.
    int32_t Find(const CBasicEmitter* emitter) const;
    void Move(int32_t from, int32_t to);
};

} // namespace ParticleEngine
