// Standard MIDI file bytes for the tests and measurements.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A chunk of any kind, a header chunk, and a whole file of a header and one MTrk chunk
// for each track body given.
std::string smf_chunk(const char* id, const std::string& body);
std::string smf_header(int format, int tracks, int division);
std::string smf_file(int format, int division, const std::vector<std::string>& tracks);
// The bytes given, as a string (a track body, events written out byte by byte).
std::string smf_bytes(std::initializer_list<int> bytes);
// A delta time or length as a variable-length quantity.
std::string smf_vlq(uint32_t value);
