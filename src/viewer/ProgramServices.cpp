/*
 * Creates the services one by one and hands their ownership to the facade.
 */
#include "viewer/ProgramServices.h"

#include "batch/CLMacro.h"
#include "catalog/myphotos/CLMyPhotos.h"
#include "core/CLFacade.h"
#include "core/CLLang.h"
#include "imaging/CLNegImage.h"
#include "imaging/TImageFunctions.h"
#include "thumbnails/CLCache.h"
#include "thumbnails/CLHistorico.h"

void PopulateProgramServices(CLFacade& facade)
{
    // When a service is constructed, those above it have already been added, so moving a line
    // changes what its constructor can find there.
    facade.Add(std::make_unique<CLMacro>());
    facade.Add(std::make_unique<CLLang>());
    facade.Add(std::make_unique<CLNegImage>());
    facade.Add(std::make_unique<TImageFunctions>());
    facade.Add(std::make_unique<CLHistorico>());
    facade.Add(std::make_unique<CLCache>());
    facade.Add(std::make_unique<CLMyPhotos>());
}
