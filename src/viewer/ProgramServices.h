#pragma once
// The main program's long-lived services, added to the facade in the order
// they are created and freed: adjustment macros, interface texts, the image
// operations, image files, folder history, thumbnail cache, My Photos.
class CLFacade;

void PopulateProgramServices(CLFacade& facade);
