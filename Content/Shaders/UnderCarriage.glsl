// The under-carriage between the axles: lit as the rest of the truck, with its ends carried by the two axles as they
// ride their springs (UNDERCARRIAGE_LOD_ON), from the axle matrices and heights that its controller publishes.
#tags RenderType=Opaque Queue=2000
#keywords NO_FOG UNDERCARRIAGE_LOD_ON UNDERCARRIAGE_LOD_OFF USE_MAIN_TEX
#pass
#state blend=off cull=back zwrite=on ztest=lequal
#vertex
#include "LitVertex.glslinc"
uniform mat4 _AxleFront;
uniform mat4 _AxleRear;
uniform vec4 _AxleSuspension;
uniform vec4 _AxlePositions;
uniform vec4 _AxleRest;
void main() {
    vec3 position = a_position;
#ifdef UNDERCARRIAGE_LOD_ON
    // Each end rides with its axle: the axle's movement from rest, blended along the length between the axles'
    // rest places (_AxleRest.x front, .y rear, authored on the material), and tilted side to side by how far each
    // wheel has risen.
    float along = clamp((position.x - _AxleRest.y) / max(_AxleRest.x - _AxleRest.y, 0.001), 0.0, 1.0);
    vec3 front = (_AxleFront * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    vec3 rear = (_AxleRear * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    float side = clamp(position.z / 1.3 + 0.5, 0.0, 1.0);
    float frontTilt = mix(_AxleSuspension.x, _AxleSuspension.y, side) - 0.5 * (_AxleSuspension.x + _AxleSuspension.y);
    float rearTilt = mix(_AxleSuspension.z, _AxleSuspension.w, side) - 0.5 * (_AxleSuspension.z + _AxleSuspension.w);
    position.yz += mix(rear.yz, front.yz, along);
    position.y -= mix(rearTilt, frontTilt, along);
    position.x += mix(_AxlePositions.y, _AxlePositions.x, along);
#endif
    Emit(position);
}
#fragment
#include "LitSurface.glslinc"
