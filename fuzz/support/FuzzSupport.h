#pragma once
// What every fuzz target shares: the process set-up that libFuzzer and the replay driver both run first
// (LLVMFuzzerInitialize: the locale of the engine's programs, log channels that format every report but print
// nothing), a scratch folder for inputs that the engine must read from disk, and small helpers to split an input.
//
// A target drives the engine as the game does: singletons are made by the calls that need them and destroyed at the
// end of each input (EndInput), so one input never changes how the next one runs.

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace qorfuzz
{

// The folder of this process's scratch files, made at the first call and removed at exit.
const std::string& ScratchDir();
// Writes `bytes` to `name` below the scratch folder (sub-folders are made) and returns its full path. Empty when the
// file cannot be written.
std::string WriteScratch(const std::string& name, const std::string& bytes);
// The full path of `name` below the scratch folder, wide (for the engine's names).
std::wstring ScratchPath(const std::string& name);
// The project's source folder (demo data, fixtures), as the build saw it.
const char* SourceDir();

// Destroys the engine singletons a target may have made (resources, files and the write cache), in the order the
// engine shuts them down.
void EndInput();

// Reads an input front to back: a few control bytes first, then the rest as the file.
class CInput
{
public:
    CInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // The next byte, or 0 when none is left.
    uint8_t Byte();
    // Up to `count` next bytes.
    std::string Take(size_t count);
    // The bytes up to the next `separator` (which is consumed), or all that remain.
    std::string Until(char separator);
    // Everything not yet read.
    std::string Rest();
    size_t Remaining() const { return m_size - m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace qorfuzz
