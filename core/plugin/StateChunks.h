#pragma once

// Headers of the two host state chunks (no terminator, no length field).
namespace StateChunks
{
    constexpr const char* bankMagic = "Dedud4UvivodOvud";      // 16 bytes
    constexpr const char* programMagic = "Darav4OvadorUvavivov"; // 20 bytes
    constexpr const char* version = "Version100";              // 10 bytes
    constexpr int bankMagicLength = 16;
    constexpr int programMagicLength = 20;
    constexpr int versionLength = 10;
}
