// Loading a 2 MB XML document the way every loader does (a resource name found through the resources manager,
// read whole through the files manager, folded and parsed), against TinyXML's own LoadFile of the same file (it
// reads the file, folds its line ends and parses) as the baseline. The packed form of the same document is
// measured too, against the same baseline (the document is the same). TinyXML's Parse of the folded text already
// in memory is kept as a breakdown: the engine's load minus it is what reading the file, folding and the nesting check
// cost; the nesting check alone is measured too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"
#include "xml/XmlAccess.h"
#include "xml/XmlNesting.h"

namespace
{

// A scene-like document: objects with attributes, text, comments and nested key frames, CR LF line ends as the
// data files have them, about 2 MB.
std::string MakeDocument()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Scene name=\"bench\" version=\"3\">\r\n";
    char line[512];
    for (int i = 0; text.size() < 2 * 1024 * 1024; ++i)
    {
        std::snprintf(line, sizeof(line),
                      "  <!-- object %d -->\r\n"
                      "  <Object Name=\"obj_%05d\" Type=\"static\" X=\"%d.25\" Y=\"%d.5\" Z=\"-%d\" Flags=\"0x%x\">\r\n"
                      "    <Texture>data\\textures\\scene_%03d\\object_%05d.tga</Texture>\r\n"
                      "    <Key Time=\"%d\" Alpha=\"0.75\" Visible=\"true\"/><Key Time=\"%d\" Alpha=\"1\"/>\r\n"
                      "  </Object>\r\n",
                      i, i, i * 3, i * 7, i % 100, i * 31, i % 40, i, i * 10, i * 10 + 5);
        text += line;
    }
    text += "</Scene>\r\n";
    return text;
}

// A data folder in the temporary folder with the document in its plain and packed forms, pushed as the resources
// manager's root; removed with the managers when the program ends.
class CBenchData
{
public:
    CBenchData() : m_text(MakeDocument())
    {
        std::filesystem::create_directories(m_root / "xml");
        std::ofstream(m_root / "xml/level.xml", std::ios::binary) << m_text;
        std::ofstream(m_root / "xml/level_packed.xml", std::ios::binary) << qorfile::PackXmlText(m_text);
        const std::wstring root(m_root.Path().begin(), m_root.Path().end());
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(root.c_str(), 0x0FFFFFFF);
    }
    ~CBenchData()
    {
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
    }
    const std::string& Text() const { return m_text; }
    std::string PlainPath() const { return m_root / "xml/level.xml"; }

private:
    std::string m_text;
    qortest::TempDir m_root;
};

const CBenchData& Data()
{
    static CBenchData data;
    return data;
}

void BM_TinyXmlLoadFile(benchmark::State& state)
{
    const CBenchData& data = Data();
    // The baseline must load the whole document too.
    TiXmlDocument check;
    TiXmlDocument parsed;
    parsed.Parse(data.Text().c_str());
    if (!check.LoadFile(data.PlainPath().c_str()) ||
        qorfile::XmlFileBytes(&check, false) != qorfile::XmlFileBytes(&parsed, false))
    {
        state.SkipWithError("TinyXML's load differs from the parsed document");
        return;
    }
    for (auto _ : state)
    {
        TiXmlDocument doc;
        if (!doc.LoadFile(data.PlainPath().c_str()))
        {
            state.SkipWithError("the document did not load");
            break;
        }
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.Text().size()));
}
BENCHMARK(BM_TinyXmlLoadFile)->Unit(benchmark::kMillisecond);

// The text the engine hands the parser (line ends folded): the engine's load minus this is what reading the file
// and folding cost.
void BM_TinyXmlParseFoldedInMemory(benchmark::State& state)
{
    const std::string& text = Data().Text();
    const std::string folded = qorfile::XmlParserText(text.data(), text.size());
    for (auto _ : state)
    {
        TiXmlDocument doc;
        doc.Parse(folded.c_str());
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TinyXmlParseFoldedInMemory)->Unit(benchmark::kMillisecond);

// The nesting check every engine load makes before it parses, over the same folded text: its share of the load.
void BM_NestingScanFoldedInMemory(benchmark::State& state)
{
    const std::string& text = Data().Text();
    std::string folded = qorfile::XmlParserText(text.data(), text.size());
    folded.append(qorfile::kXmlParserPadding, '\0');
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(qorfile::XmlNestingDepth(folded.c_str()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NestingScanFoldedInMemory)->Unit(benchmark::kMillisecond);

void LoadThroughEngine(benchmark::State& state, const wchar_t* name)
{
    const std::string& text = Data().Text();
    // The load measured must be the whole document.
    TiXmlDocumentW loaded(name);
    TiXmlDocument parsed;
    parsed.Parse(text.c_str());
    if (!loaded.LoadFile() || qorfile::XmlFileBytes(&loaded, false) != qorfile::XmlFileBytes(&parsed, false))
    {
        state.SkipWithError("the loaded document differs from the parsed one");
        return;
    }
    for (auto _ : state)
    {
        TiXmlDocumentW doc(name);
        if (!doc.LoadFile())
        {
            state.SkipWithError("the document did not load");
            break;
        }
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LoadFileThroughEngine(benchmark::State& state)
{
    LoadThroughEngine(state, L"xml\\level.xml");
}
BENCHMARK(BM_LoadFileThroughEngine)->Unit(benchmark::kMillisecond);

void BM_LoadPackedFileThroughEngine(benchmark::State& state)
{
    LoadThroughEngine(state, L"xml\\level_packed.xml");
}
BENCHMARK(BM_LoadPackedFileThroughEngine)->Unit(benchmark::kMillisecond);

} // namespace
