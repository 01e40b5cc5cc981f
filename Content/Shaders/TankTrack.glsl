// A tank's track: lit as the rest of the truck. Its controller publishes how far each of the five wheels it runs on
// has moved from rest (_Suspension1 rear drive wheel .. _Suspension5 front drive wheel); the bottom run follows every
// wheel, straight from one to the next, while the top run and the bends round the drive wheels follow only those.
#tags RenderType=Opaque Queue=2000
#keywords NO_FOG USE_MAIN_TEX
#pass
#state blend=off cull=back zwrite=on ztest=lequal
#vertex
#include "LitVertex.glslinc"
uniform float _Suspension1;
uniform float _Suspension2;
uniform float _Suspension3;
uniform float _Suspension4;
uniform float _Suspension5;
// x and y: the rear and front wheels' x along the track; z: the track's radius round them.
uniform vec4 _TrackWheels;
void main() {
    vec3 position = a_position;
    float along = clamp((position.x - _TrackWheels.x) / max(_TrackWheels.y - _TrackWheels.x, 0.001), 0.0, 1.0);
    float span = along * 4.0;
    float bottom = span < 1.0   ? mix(_Suspension1, _Suspension2, span)
                   : span < 2.0 ? mix(_Suspension2, _Suspension3, span - 1.0)
                   : span < 3.0 ? mix(_Suspension3, _Suspension4, span - 2.0)
                                : mix(_Suspension4, _Suspension5, span - 3.0);
    float ends = mix(_Suspension1, _Suspension5, along);
    // From the middle line down to the bottom run the lift moves over from the drive wheels' to the road wheels'.
    float low = clamp(-position.y / max(_TrackWheels.z, 0.001), 0.0, 1.0);
    position.y += mix(ends, bottom, low);
    Emit(position);
}
#fragment
#include "LitSurface.glslinc"
