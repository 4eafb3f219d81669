// Text files (root "texts"): the input is a text file, loaded by the text manager through the engine's files as
// the application loads a language's texts, then every phrase is looked up as widgets do (text with its links,
// speaker, presence). The first byte picks whether "k_root" is a group root and whether the file is loaded twice
// (the second load merges into the first); the rest is the file.
#include <cstdint>
#include <string>
#include <vector>

#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"
#include "text/TextManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    if (qorfuzz::WriteScratch("texts/texts.xml", input.Rest()).empty())
    {
        return 0;
    }
    qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("texts").c_str(),
                                                                       qorfile::RESOURCE_ALL);
    qorgame::CTextManager* texts = qorgame::CGlobalTextManagerGetInstance();
    if (pick & 1)
    {
        texts->AddGroupRoot(L"k_root");
    }
    texts->Load(L"texts.xml");
    if (pick & 2)
    {
        texts->Load(L"texts.xml");
    }
    std::vector<std::pair<std::wstring, std::wstring>> keys;
    for (const auto& group : texts->GetGroups())
    {
        for (const auto& phrase : group.m_Phrases)
        {
            keys.emplace_back(group.m_Name, phrase.first);
        }
    }
    for (const auto& [group, key] : keys)
    {
        texts->GetText(group, key);
        texts->GetText(key);
        texts->GetCharacter(group.c_str(), key.c_str());
        texts->IsHaveText(group.c_str(), key.c_str());
    }
    qorgame::GlobalTextManagerDestroy();
    qorfuzz::EndInput();
    return 0;
}
