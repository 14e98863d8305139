#pragma once

// Value types shared by the modem client, its codec and its callers.

#include <cstdint>

namespace modem {

// Alphabet of a submitted or decoded message (values as the component stores them).
enum TBFSMSEncoding : std::uint8_t { se8Bit = 0, seUnicode = 1, se7Bit = 2 };

// Kind of a decoded PDU.
enum TBFSMSType : std::uint8_t { mtNone = 0, mtDeliver, mtSubmit, mtDeliverReport };

// Message storages of the modem ("MT", "ME", "SM").
enum TBFSMSMemory : std::uint8_t { mmUnknown = 0, mmBoth = 1, mmDevice = 2, mmSIM = 3 };

enum TBFAPITransport : std::uint8_t { atBluetooth = 0, atIrDA, atCOM };

enum TBFBaudRate : std::uint8_t {
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br38400,
    br56000,
    br57600,
    br115200,
    br128000,
    br256000
};

enum TBFByteSize : std::uint8_t { bs4, bs5, bs6, bs7, bs8 };
enum TBFParity : std::uint8_t { paNone, paOdd, paEven, paMark, paSpace };
enum TBFStopBits : std::uint8_t { sb1, sb15, sb2 };
enum TBFHardwareHandshake : std::uint8_t { hhNone, hhRTSCTS };
enum TBFSoftwareHandshake : std::uint8_t { shNone, shXONXOFF };

// Bits per second of a baud rate value.
unsigned baudRateValue(TBFBaudRate rate);

} // namespace modem
