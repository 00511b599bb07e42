/*
 * Creates the expert advisor by component name; the caller gets the HRESULT unchanged.
 */
#include "KOVITTRSExpertAdvisor.h"

#include "KOVDictionary.h"

HRESULT CreateKOVITTRSExpertAdvisor(KOVITTRSExpertAdvisor_var& advisor)
{
    return KOVInstantiateComponent("KOVTTRSExpertAdvisor", advisor);
}
