/*
 * Resets and copies a TBFSMS field by field, its nested Parts list included.
 */
#include "modem/TBFSMS.h"

namespace modem {

void TBFSMS::Clear()
{
    Index = 0;
    Status = 0;
    SMSType = mtNone;
    Number.clear();
    ServiceCenter.clear();
    Date = {};
    Text.clear();
    Encoding = seUnicode;
    Reference = 0;
    PartCount = 0;
    PartNumber = 0;
    PartReference = 0;
    PartReferenceFull = 0;
    // The cleared report status is -1, not 0.
    ReportStatus = -1;
    DischargeDate = {};
    Parts.Clear();
}

void TBFSMS::Assign(const TBFSMS *source)
{
    // Assigning from itself changes nothing; a null source leaves the message cleared, because
    // Clear runs first.
    if (source == this)
        return;
    Clear();
    if (source == nullptr)
        return;
    Index = source->Index;
    Status = source->Status;
    SMSType = source->SMSType;
    Number = source->Number;
    ServiceCenter = source->ServiceCenter;
    Date = source->Date;
    Text = source->Text;
    Encoding = source->Encoding;
    Reference = source->Reference;
    PartCount = source->PartCount;
    PartNumber = source->PartNumber;
    PartReference = source->PartReference;
    PartReferenceFull = source->PartReferenceFull;
    ReportStatus = source->ReportStatus;
    DischargeDate = source->DischargeDate;
    Parts.Assign(&source->Parts);
}

} // namespace modem
