/*
 * Works out how many units and parts an SMS text will take. Index 1 forces 8-bit and index 2
 * forces UCS2. Any other index uses 7-bit only when the GSM default alphabet carries the whole
 * text, and UCS2 otherwise. Characters are counted as septets, code points or UTF-16 units by
 * encoding. The part count comes from modem::SMSPartCount over the UTF-8 bytes.
 */
#include "SmsCounter.h"

#include "modem/GsmAlphabet.h"
#include "modem/ModemTypes.h"
#include "modem/PduCodec.h"

#include <QList>

namespace quorvel {

SmsCounter::Count SmsCounter::count(const QString &text, int encodingIndex)
{
    // Empty text counts as zero characters and zero parts.
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    modem::TBFSMSEncoding encoding = modem::seUnicode;
    if (encodingIndex == 1)
        encoding = modem::se8Bit;
    else if (encodingIndex != 2 && modem::isCarriedByGsmAlphabet(view))
        encoding = modem::se7Bit;

    Count c;
    switch (encoding) {
    case modem::se7Bit:
        // The euro sign and the other extension characters take two septets.
        c.characters = static_cast<int>(modem::AnsiToGsm(view).size());
        break;
    case modem::se8Bit:
        c.characters = static_cast<int>(text.toUcs4().size());
        break;
    default:
        c.characters = static_cast<int>(text.size());
        break;
    }
    c.parts = modem::SMSPartCount(view, encoding);
    return c;
}

} // namespace quorvel
