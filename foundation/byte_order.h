#pragma once
// Little-endian readers and writers of the fields of every file layout. Each
// reads or writes at the given address; the caller keeps the offsets.
#include <cstdint>

namespace kelvor {

uint8_t GetU8(const uint8_t* p);
int16_t GetI16(const uint8_t* p);
uint16_t GetU16(const uint8_t* p);
int32_t GetI32(const uint8_t* p);
uint32_t GetU32(const uint8_t* p);
int64_t GetI64(const uint8_t* p);
double GetFloat6(const uint8_t* p);  // six bytes, see float6.h

void PutU8(uint8_t* p, uint8_t v);
void PutI16(uint8_t* p, int16_t v);
void PutU16(uint8_t* p, uint16_t v);
void PutI32(uint8_t* p, int32_t v);
void PutU32(uint8_t* p, uint32_t v);
void PutI64(uint8_t* p, int64_t v);
void PutFloat6(uint8_t* p, double v);  // a value that cannot be held is a fatal error

}  // namespace kelvor
