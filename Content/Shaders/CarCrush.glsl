// A parked car's body, lit as the other solid things, pressed down under its roof where the trucks crush it: each of
// the roof's three segments publishes how far it has sunk (0 whole to 1 flat) at its left and right corners
// (_CarCrushingFL .. _CarCrushingRR), and the body between the belt line and the roof follows, the most at the top.
// _CarCrushShape: x the belt line and y the roof's height, metres in the model; z how far a full crush presses the
// roof; w how far the front and rear segments sit from the middle one along the car.
#tags RenderType=Opaque Queue=2000
#keywords NO_FOG USE_MAIN_TEX
#pass
#state blend=off cull=back zwrite=on ztest=lequal
#vertex
#include "LitVertex.glslinc"
uniform float _CarCrushingFL;
uniform float _CarCrushingFR;
uniform float _CarCrushingML;
uniform float _CarCrushingMR;
uniform float _CarCrushingRL;
uniform float _CarCrushingRR;
uniform vec4 _CarCrushShape;
// The car is 1.8 m across: left at -z, right at +z.
float CrushAt(vec3 p) {
    float side = clamp(p.z / 1.8 + 0.5, 0.0, 1.0);
    float front = mix(_CarCrushingFL, _CarCrushingFR, side);
    float middle = mix(_CarCrushingML, _CarCrushingMR, side);
    float rear = mix(_CarCrushingRL, _CarCrushingRR, side);
    float along = p.x / max(_CarCrushShape.w, 0.01);
    return along >= 0.0 ? mix(middle, front, clamp(along, 0.0, 1.0)) : mix(middle, rear, clamp(-along, 0.0, 1.0));
}
void main() {
    vec3 position = a_position;
    float height = clamp((position.y - _CarCrushShape.x) / max(_CarCrushShape.y - _CarCrushShape.x, 0.01), 0.0, 1.0);
    position.y -= CrushAt(position) * _CarCrushShape.z * height;
    Emit(position);
}
#fragment
#include "LitSurface.glslinc"
