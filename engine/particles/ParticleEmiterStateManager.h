#pragma once
// The older particle system's registry: every emitter state by name, read from emitter files ("Emiters" with its
// "EmiterParameters" elements; the game loads "particles\emiters.xml" once at start-up), and the factory that makes
// emitters by class name ("TBaseEmiter", "TEmiterMesh", "TEmiterStaticObj3D"). Emitters keep a pointer to their
// state for their whole life, so the manager outlives them: the game destroys it at shut-down. State and class
// names are compared ordinally (case-sensitive); the file's element and attribute names ignore case. One engine
// singleton (CGlobalParticleEmiterStateManagerGetInstance). Main thread only.

#include <map>
#include <memory>
#include <string>

#include "objects/FabrikObject.h"

namespace qorgame
{

class CBaseEmiterParticle;
class CParticleEmiterState;

class CParticleEmiterStateManager
{
public:
    // Registers the three emitter classes.
    CParticleEmiterStateManager();
    CParticleEmiterStateManager(const CParticleEmiterStateManager&) = delete;
    CParticleEmiterStateManager& operator=(const CParticleEmiterStateManager&) = delete;
    // Release.
    virtual ~CParticleEmiterStateManager();

    // Release, then Add.
    virtual bool Load(const wchar_t* file);
    // Adds the states of one emitter file. False, with "Load xml %s", when the file cannot be read or parsed (the
    // states already held stay). A file without "Emiters", states without "Name" and repeated names add nothing
    // and still answer true; a state that fails its own load is dropped.
    virtual bool Add(const wchar_t* file);
    // Deletes every state; the factory stays.
    virtual void Release();

    // The state of that name, or null.
    CParticleEmiterState* GetState(const wchar_t* name) const;
    // A new emitter of a registered class (the caller owns it), or null.
    CBaseEmiterParticle* NewEmiter(const wchar_t* className) const;
    size_t GetCountStates() const { return m_States.size(); }

private:
    CFabrikObject<CBaseEmiterParticle> m_Factory;
    std::map<std::wstring, std::unique_ptr<CParticleEmiterState>> m_States;
};

// The singleton, made on the first call.
CParticleEmiterStateManager* CGlobalParticleEmiterStateManagerGetInstance();
// Deletes the singleton (its states with it); the next request makes a fresh one.
void GlobalParticleEmiterStateManagerDestroy();

} // namespace qorgame
