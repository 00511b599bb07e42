// A small feature type for the modeler's tests: its value is its own number plus the values of its inputs.
#pragma once

#include "KOVDocument.h"
#include "KOVFeature.h"
#include "KOVStartUp.h"

#include <gmock/gmock.h>

class Sum : public KOVFeature, public KOVIBuild {
public:
    // The names of the features built, restored and removed, in order.
    static inline std::vector<std::string> log;

    // Runs inside Build, after the name is logged and before Number is read, so a Number that it
    // writes counts in that same build.
    std::function<void()> duringBuild;

    // A negative number fails the build.
    HRESULT Build() override
    {
        // Logged first, so that a build that fails or throws is in the log too.
        log.push_back(GetName());
        if (duringBuild)
            duringBuild();
        int value = GetInteger("Number");
        for (const KOVISpecAttrAccess_var& input : ListMembers<KOVISpecAttrAccess>("Inputs"))
            value += input->GetInteger("Value");
        // Written even when the build is about to report a failure. Value is neutral, so this
        // write does not make the feature stale again.
        SetInteger("Value", value);
        return GetInteger("Number") < 0 ? E_FAIL : S_OK;
    }

private:
    void AfterOpen() override { log.push_back("open " + GetName()); }
    void BeforeRemove() override { log.push_back("remove " + GetName()); }
};

using Sum_var = KOVHandle<Sum>;

// Build writes Value itself, so that attribute has to be neutral. Note is a neutral link, whereas
// a change of Inputs makes the feature stale.
inline const KOVStartUp kSumStartUp{
    {.type = "Sum",
     .superType = "Formula",
     .attributes = {{"Number", KOVAttrType::Integer},
                    {"Value", KOVAttrType::Integer, KOVAttrShape::Single, KOVAttrMode::Neutral},
                    {"Inputs", KOVAttrType::SpecObject, KOVAttrShape::List},
                    {"Note", KOVAttrType::SpecObject, KOVAttrShape::Single, KOVAttrMode::Neutral},
                    {"Slots", KOVAttrType::Component, KOVAttrShape::Slots},
                    {"_FtrList", KOVAttrType::Component, KOVAttrShape::List}},
     .make = KOVMakeFeature<Sum>,
     .catalog = "Sums.feat"}};

inline KOVDocument_var NewDocument()
{
    const KOVDocument_var document = KOVDocument::Create("Sheet");
    document->AddContainer("Main", "SheetContainer");
    return document;
}

// Each input is set without a position, which adds it to the list: passing b and c leaves Inputs
// holding both.
inline Sum_var NewSum(const KOVDocument_var& document, const char* name, int number = 0,
                      const std::vector<Sum_var>& inputs = {})
{
    const Sum_var sum{KOVFeature::Create("Sum", name, document->GetContainer("Main"))};
    sum->SetInteger("Number", number);
    for (const Sum_var& input : inputs)
        sum->SetSpecObject("Inputs", input);
    return sum;
}

// Joins the names with nothing between them, so features a and c give "ac".
template <class Features>
std::string NamesOf(const Features& features)
{
    std::string names;
    for (const KOVISpecObject_var& feature : Answering<KOVISpecObject>(features))
        names += feature->GetName();
    return names;
}

// The log is static and outlives a test, so the constructor empties it. The members below are
// initialised before that happens, those of a derived fixture after it.
class SumTest : public testing::Test {
protected:
    SumTest() { Sum::log.clear(); }

    Sum_var New(const char* name, int number = 0, const std::vector<Sum_var>& inputs = {})
    {
        return NewSum(_document, name, number, inputs);
    }

    static std::vector<std::string> TakeLog() { return std::exchange(Sum::log, {}); }

    KOVDocument_var _document = NewDocument();
    // Has to stay below _document, which its initialiser uses.
    KOVContainer_var _container = _document->GetContainer("Main");
};
