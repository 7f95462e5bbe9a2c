/*
 * Builds the service list through the registered factory, or with CLLang alone when none is
 * registered.
 */
#include "core/CLFacade.h"

#include "core/CLLang.h"

namespace {
CLFacade::Populate& populateFunction()
{
    // Created on first use, so SetPopulate may be called even during static initialisation.
    static CLFacade::Populate populate;
    return populate;
}
} // namespace

void CLFacade::SetPopulate(Populate populate)
{
    populateFunction() = std::move(populate);
}

CLFacade::CLFacade()
{
    if (populateFunction())
        populateFunction()(*this);
    else
        Add(std::make_unique<CLLang>());
}

CLFacade::~CLFacade()
{
    // Freed in the order of creation.
    for (auto& s : m_services)
        s.object.reset();
}
