// The look of the scene's solid things (see LitSurface.glslinc). A receiving material (the ground) darkens under
// the trucks' projected shadow.
#tags RenderType=Opaque Queue=2000
#keywords NO_FOG USING_PROJECTED_SHADOW RECEIVE_PROJECTED_SHADOW USE_MAIN_TEX
#pass
#state blend=off cull=back zwrite=on ztest=lequal
#vertex
#include "LitVertex.glslinc"
void main() { Emit(a_position); }
#fragment
#include "LitSurface.glslinc"
