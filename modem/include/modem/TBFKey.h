#pragma once

#include <string_view>

namespace modem {

// Keys reported by "+CKEV:" indications, in the order of their key texts.
enum TBFKey : int {
    keyHash,
    keyPercent,
    keyAsterisk,
    key0,
    key1,
    key2,
    key3,
    key4,
    key5,
    key6,
    key7,
    key8,
    key9,
    keyLeftArrow,
    keyRightArrow,
    keyClear,
    keyEnd,
    keySend,
    keyDownArrow,
    keyPause,
    keyDelete,
    keySoftKey1,
    keySoftKey2,
    keyUpArrow,
    keyVolumeDown,
    keyLock,
    keyPower,
    keyVolumeUp,
    keyOperator,
    keyHeadset,
    keySiemensLeftSideKeyUp,
    keySiemensLeftSideKeyDown,
    keySiemensRightSideKey,
    keySEJoyPress,
    keySECamera,
    keySEReturn,
    keySEVideCall,
    keySECameraFocus,
    keySEFlipClose,
    keySEFlipOpen,
    keySECameraLensClose,
    keySECameraLensOpen,
    keySEJackeynifClose,
    keySEJackeynifOpen,
    keySEMultitask,
    keySEFlashLamp,
    keySEPTT,
    keySEMediaPlayer,
    keySEFire,
    keySEUpLeft,
    keySEUpRight,
    keySEDownLeft,
    keySEDownRight,
    keySEGameA,
    keySEGameB,
    keySEGameC,
    keySEGameD,
    keyJoyPress
};

constexpr int TBFKeyCount = keyJoyPress + 1;

// The key text of a key (as "+CKEV:" writes it).
std::string_view keyText(TBFKey key);
// The key of a key text (upper case); keyHash when the text is none of the table.
TBFKey keyFromText(std::string_view text);

} // namespace modem
