/*
 * Maps fixed message numbers to texts through one constant array kept in ascending number order
 * and searched by binary search. The entries from 150 to 235 are printf-style formats with one %s.
 * Each block from 2000 in steps of 100 holds a table name at x00 and one column name per entry
 * from x01 upward. At x99 it holds that column count as a two-digit string; for example, 2099
 * holds "16" for 2001 to 2016. No entry's text is empty, so an empty result from text can only
 * mean an unknown number. contains answers the same question without the text.
 */
#include "client_data/StringTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace quorvel {

namespace {

// One number-to-text pair. The text views a string literal, so it stays valid for the whole
// program.
struct Entry
{
    int number;
    std::string_view text;
};

// Sorted by number.
constexpr Entry entries[] = {
    { 150, "Can't create recordset%s" },
    { 151, "Chargement impossible par Id%s" },
    { 152, "Invalid row%s" },
    { 153, "Can't delete object%s" },
    { 154, "Sauvegarde Impossible %s" },
    { 155, "Insertion Impossible %s" },
    { 156, "Maj Impossible %s" },
    { 157, "Chargement impossible %s" },
    { 158, "Chargement impossible Id %s" },
    { 159, "Chargements impossible %s" },
    { 201, "Can't initialise database%s" },
    { 208, "Can't create object%s" },
    { 209, "Can't destroy object%s" },
    { 210, "Can't initialise object%s" },
    { 211, "Invalid index%s" },
    { 212, "Can't load columns%s" },
    { 224, "Can't load all objects in list%s" },
    { 235, "Can't add object in objects list%s" },

    { 2000, "CONTACT" },
    { 2001, "CTC_IDi" },
    { 2002, "CTC_CIVILITEi" },
    { 2003, "CTC_NOMs" },
    { 2004, "CTC_PRENOMs" },
    { 2005, "CTC_DATE_NAISSANCEd" },
    { 2006, "CTC_ADR1s" },
    { 2007, "CTC_ADR2s" },
    { 2008, "CTC_CPs" },
    { 2009, "CTC_VILLEs" },
    { 2010, "CTC_TELs" },
    { 2011, "CTC_EMAILs" },
    { 2012, "CTC_FONCTIONs" },
    { 2013, "CTC_OBSOLETEi" },
    { 2014, "CTC_STATUSi" },
    { 2015, "CTC_GROUPS_IDs" },
    { 2016, "CTC_OPERATEUR_IDi" },
    { 2099, "16" },

    { 2100, "GROUPS" },
    { 2101, "GRP_IDi" },
    { 2102, "GRP_NOMs" },
    { 2103, "GRP_DESCRIPTIONs" },
    { 2104, "GRP_DATE_CREATIONd" },
    { 2105, "GRP_OBSOLETEi" },
    { 2199, "05" },

    { 2200, "COMPAIGN" },
    { 2201, "CMP_IDi" },
    { 2202, "CMP_DATE_DEBd" },
    { 2203, "CMP_DATE_FINd" },
    { 2204, "CMP_ETATi" },
    { 2205, "CMP_TOTAL_SMSi" },
    { 2206, "CMP_SENT_SMSi" },
    { 2207, "CMP_NOMs" },
    { 2208, "CMP_MSG_DEFAULTs" },
    { 2299, "08" },

    { 2300, "MESSAGES" },
    { 2301, "MSG_IDi" },
    { 2302, "MSG_TEXTs" },
    { 2303, "MSG_DATETIMEd" },
    { 2304, "MSG_ETATi" },
    { 2305, "MSG_CTC_IDi" },
    { 2306, "MSG_CMP_IDi" },
    { 2307, "MSG_NUM_TELs" },
    { 2308, "MSG_DATE_ENVOId" },
    { 2309, "MSG_UNICODEi" },
    { 2399, "09" },

    { 2400, "MODELS" },
    { 2401, "MDL_IDi" },
    { 2402, "MDL_TEXTs" },
    { 2403, "MDL_DATE_CREATIONd" },
    { 2404, "MDL_DATE_MODIFd" },
    { 2499, "04" },

    { 2500, "OPERATORS" },
    { 2501, "OPR_IDi" },
    { 2502, "OPR_NOMs" },
    { 2503, "OPR_REGEXPs" },
    { 2504, "OPR_IMGs" },
    { 2599, "04" },

    { 2600, "PARAMETERS" },
    { 2601, "PRM_IDi" },
    { 2602, "PRM_LIBELLEs" },
    { 2603, "PRM_VALs" },
    { 2699, "03" },

    { 2700, "INDICATIF" },
    { 2701, "IND_IDi" },
    { 2702, "IND_INDICATIFs" },
    { 2703, "IND_ZONEs" },
    { 2704, "IND_PAYSs" },
    { 2705, "IND_IMGs" },
    { 2706, "IND_USEDi" },
    { 2707, "IND_DEFi" },
    { 2708, "IND_NBRE_CHIF_TELi" },
    { 2799, "08" },

    { 2800, "OUTBOX" },
    { 2801, "MSG_IDi" },
    { 2802, "MSG_TEXTs" },
    { 2803, "MSG_DATETIMEd" },
    { 2804, "MSG_ETATi" },
    { 2805, "MSG_CTC_IDi" },
    { 2806, "MSG_CMP_IDi" },
    { 2807, "MSG_NUM_TELs" },
    { 2808, "MSG_DATE_ENVOId" },
    { 2809, "MSG_UNICODEi" },
    { 2899, "09" },

    { 2900, "INBOX" },
    { 2901, "MSG_IDi" },
    { 2902, "MSG_TEXTs" },
    { 2903, "MSG_DATETIMEd" },
    { 2904, "MSG_ETATi" },
    { 2905, "MSG_NUM_TELs" },
    { 2999, "05" },
};

// Binary search relies on the array being sorted by number. An entry placed out of order can make
// lookups of nearby numbers fail. Returns nullptr when the number is absent.
const Entry *lookup(int number)
{
    // lower_bound yields the first entry whose number is not below the one asked for. For example,
    // 2098 lands on 2099, so the equality test is what rejects numbers between entries and numbers
    // past 2999.
    auto it = std::lower_bound(std::begin(entries), std::end(entries), number,
        [](const Entry &e, int n) { return e.number < n; });
    return it != std::end(entries) && it->number == number ? it : nullptr;
}

} // namespace

std::string_view StringTable::text(int number)
{
    const Entry *e = lookup(number);
    // An unknown number, for example 2017, gives an empty view.
    return e ? e->text : std::string_view();
}

bool StringTable::contains(int number)
{
    return lookup(number) != nullptr;
}

} // namespace quorvel
